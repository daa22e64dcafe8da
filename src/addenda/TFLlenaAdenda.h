#pragma once
// "Adenda...": the fields of one addenda for the document being captured, one tab per section
// of its definition, each a grid of the section's rows; builds the addenda text from the
// template. The caller sets nAdenda, tAdenda, aPestana and aDatos before ShowModal() and reads
// cAdenda after: the text of the last complete build, empty when there was none.
#include "addenda/AddendaDefinitions.h"
#include "platform/kit/TForm.h"

#include <vector>

class QPushButton;
class QTabWidget;
class QToolButton;
class TArrayBrowse;

class TFLlenaAdenda : public TForm {
    Q_OBJECT
public:
    explicit TFLlenaAdenda(QWidget* opener = nullptr);
    ~TFLlenaAdenda() override;

    int nAdenda = 0;
    QString tAdenda;                 // the template's path, as stored
    QList<AddendaSection> aPestana;  // the sections, in table order
    QList<QVariantList> aDatos;      // the document's line rows
    QString cAdenda;                 // out: the complete addenda

    QTabWidget* Folder() const { return oFolder1; }
    TArrayBrowse* Grid(int tab) const;  // tab from 1
    QToolButton* SectionCheckButton() const { return m_checkSection; }

    // Each fills the columns of its tab (1 to 8) once the tab's grid is made.
    void CargaColumnas1();
    void CargaColumnas2();
    void CargaColumnas3();
    void CargaColumnas4();
    void CargaColumnas5();
    void CargaColumnas6();
    void CargaColumnas7();
    void CargaColumnas8();

    void ActDesSeccion();
    void AgregaPartida();
    void EditaPartida();
    void EliminaPartida();
    void Seccion();
    void Adenda();
    void Salir();

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    struct Tab;
    void ConfiguraPestanas();
    void CargaColumnas(Tab& tab);
    Tab* Active();
    // The template text; nullopt (after the message) when it cannot be read.
    std::optional<QString> ReadTemplate() const;

    QTabWidget* oFolder1 = nullptr;
    QToolButton* m_checkSection = nullptr;
    std::vector<std::unique_ptr<Tab>> m_tabs;
};
