#pragma once
// One settings file of awkward lines and what each key must read as. Both readers of the
// installation settings (the kit's and the CFDI engine's) are tested against it, so they read
// the same file the same way.
#include <string>

struct SettingsLineCase {
    const char* what;
    const char* key;
    const char* value;  // "" for a key that is not set
};

// Windows line ends on some lines, a tab, a comment, a line without a sign, an empty key.
inline constexpr const char* kSettingsFile = "# installation settings\n"
                                             "  cipher_key  =  k=1  \r\n"
                                             "stamp_password =\n"
                                             "\tsmtp_host\t=\tmail.example\t\r\n"
                                             "# sat_portal_url = https://commented.example\n"
                                             "first_run_user\n"
                                             "= orphan\n"
                                             "stamp_user = first\n"
                                             "stamp_user = second\n"
                                             "Stamp_Test_User = upper\n"
                                             "\n"
                                             "web_url = https://portal.example/a?b=c#d";

inline const SettingsLineCase kSettingsCases[] = {
    {"trimmed on both sides of the first sign", "cipher_key", "k=1"},
    {"an empty value", "stamp_password", ""},
    {"tabs and a carriage return trimmed", "smtp_host", "mail.example"},
    {"a comment sets nothing", "sat_portal_url", ""},
    {"a line without a sign sets nothing", "first_run_user", ""},
    {"a line without a key sets nothing", "", ""},
    {"the later of two lines wins", "stamp_user", "second"},
    {"keys are case-sensitive", "stamp_test_user", ""},
    {"as written", "Stamp_Test_User", "upper"},
    {"the last line without a line end; '#' inside a value", "web_url", "https://portal.example/a?b=c#d"},
    {"a key the file lacks", "stamp_test_password", ""},
};
