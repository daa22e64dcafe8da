#pragma once
// Sound files played through Qt's own audio output.
#include <QString>

// Starts playing a .wav file (a stored path such as ".\Sonidos\aviso.wav" is resolved against the
// working folder) without waiting for its end. False when playing did not start: no name, no
// such file, a file that is no playable sound, or no audio output on this computer.
bool PLAYSOUND(const QString& soundFile);
