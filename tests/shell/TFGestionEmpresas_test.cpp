// The companies window: the grid from CFDI.ini, a new company through its dialog, rename and
// removal with their questions.
#include "support/ModalDriver.h"
#include "support/TestCompany.h"

#include "platform/kit/IniFile.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TMdiFrame.h"
#include "shell/Login.h"
#include "shell/TFAgregarEmpresa.h"
#include "shell/TFGestionEmpresas.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Gives each test its own company on disk, a main frame to open the window in, and scripted
// answers in place of the message boxes. TearDown destroys the frame while the company and the
// answers still exist, so it does not outlive what it may use.
class CompaniesWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
        company.EnterWorkDir();
        frame = std::make_unique<TMdiFrame>();
        frame->Show();
    }
    void TearDown() override { frame.reset(); }

    TFGestionEmpresas* Open()
    {
        auto* w = new TFGestionEmpresas(frame.get());
        w->Show();
        return w;
    }
    // Reads one grid column as text, top row first. The element is zero-based: 0 gives the company
    // number, 1 its name. An index past the end of a row yields an empty string, not a crash.
    static QStringList Column(const TFGestionEmpresas& w, int element)
    {
        QStringList out;
        for (const QVariantList& row : w.oBrowse1->Array())
            out << row.value(element).toString();
        return out;
    }

    TestCompany company;
    std::unique_ptr<TMdiFrame> frame;
    ScriptedAnswerer answers;
};

TEST_F(CompaniesWindowTest, NewCompanyIsRegisteredAndAppended)
{
    TFGestionEmpresas* w = Open();
    EXPECT_FALSE(frame->IsOptionEnabled({5, 9}));
    EXPECT_EQ(Column(*w, 1), QStringList({company.CompanyName()}));
    EXPECT_EQ(w->cEmpresa, company.CompanyName());

    // The dialog handler is set before the button is clicked, because a modal dialog holds click()
    // until it is closed.
    WhenModal([](QWidget* window) {
        auto* dialog = qobject_cast<TFAgregarEmpresa*>(window);
        ASSERT_TRUE(dialog);
        dialog->oEditNombre->setText("Comercial Dos");
        // Typed key by key, not set with setText, to show that the field turns input into capitals
        // as it arrives.
        QTest::keyClicks(dialog->oEditBase, "dos.db");
        EXPECT_EQ(dialog->oEditBase->text(), "DOS.DB");
        dialog->oBtnGuardar->click();
    });
    w->oBtnAgregar->click();
    EXPECT_EQ(answers.texts(), QStringList({"Se ha creado el directorio .\\DATA2"}));
    EXPECT_EQ(Column(*w, 0), QStringList({"1", "2"}));
    EXPECT_EQ(Column(*w, 1), QStringList({company.CompanyName(), "Comercial Dos"}));
    EXPECT_EQ(ReadCompanies(company.IniPath()).paths.last(), ".\\BASE\\DOS.DB");
    EXPECT_TRUE(QFileInfo(company.Path("BASE/DOS.DB")).isFile());

    // A taken name keeps the dialog open on its field and changes nothing.
    answers.clear();
    WhenModal([](QWidget* window) {
        auto* dialog = qobject_cast<TFAgregarEmpresa*>(window);
        ASSERT_TRUE(dialog);
        dialog->oEditNombre->setText("Tres");
        dialog->oEditBase->setText("DOS.DB");
        dialog->oBtnGuardar->click();
        // A refused save leaves the dialog open, so the handler must leave through oBtnSalir or
        // the outer click would not return.
        EXPECT_TRUE(dialog->isVisible());
        dialog->oBtnSalir->click();
    });
    w->oBtnAgregar->click();
    EXPECT_EQ(answers.texts(), QStringList({"La Base de Datos proporcionada ya Existe"}));
    EXPECT_EQ(Column(*w, 0), QStringList({"1", "2"}));
    w->Salir();
}

TEST_F(CompaniesWindowTest, RenameAsksAndRemoveTakesBothEntries)
{
    // Number 12 leaves a gap after 1, which shows that a company's number comes from its key
    // (Empresa12, DataBase12) and not from its place in the grid. The entries are written before
    // Open() so that the grid has them from the start.
    IniFile ini(company.IniPath());
    ini.WriteString("Empresas", "Empresa12", "DOCE SA");
    ini.WriteString("Conexion", "DataBase12", ".\\BASE\\DOCE.db");
    TFGestionEmpresas* w = Open();
    ASSERT_EQ(Column(*w, 0), QStringList({"1", "12"}));

    // A shortened name is a change: asked, Yes by default; No keeps the file as it was.
    w->oBrowse1->SetCurrent(1, 1);
    // Row index 1 is the second row, company 12. The handler is called directly so that the window
    // takes up that row before the name is saved.
    w->DBBrowse1Change();
    answers.answers = {false};
    w->GuardaNombre(QStringLiteral("DOCE"));
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_EQ(answers.records[0].text, "Se ha cambiado el nombre de la empresa No: 12\r\n ¿Desea aplicar cambios?");
    EXPECT_EQ(answers.records[0].title, "Editar");
    EXPECT_TRUE(answers.records[0].defaultYes);
    // After No the cell keeps the typed DOCE while the file still has DOCE SA, so the same call
    // made again still counts as a change.
    EXPECT_EQ(Column(*w, 1).last(), "DOCE");
    EXPECT_EQ(ReadCompanies(company.IniPath()).names.last(), "DOCE SA");
    answers.answers = {true};
    w->GuardaNombre(QStringLiteral("DOCE"));
    EXPECT_EQ(ReadCompanies(company.IniPath()).names.last(), "DOCE");

    // The first company's name is refused before any question; the cell shows the stored name.
    answers.clear();
    // In lower case, to show that the check for a taken name ignores case.
    w->GuardaNombre(company.CompanyName().toLower());
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_TRUE(answers.records[0].text.startsWith("Ya está registrada la empresa 1"))
        << answers.records[0].text.toStdString();
    EXPECT_EQ(Column(*w, 1).last(), "DOCE");
    EXPECT_EQ(ReadCompanies(company.IniPath()).names.last(), "DOCE");

    // Removing company 12 asks first (No by default), then deletes both of its entries.
    answers.clear();
    answers.answers = {false};
    w->EliminaEmpresa();
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_FALSE(answers.records[0].defaultYes);
    EXPECT_EQ(answers.records[0].text,
              "Seguro que desea Eliminar la\r\nEmpresa DOCE\r\nBase de Datos .\\BASE\\DOCE.db\r\n\r\n"
              "Se recomienda hacer un respaldo antes de ejecutar esta acción");
    EXPECT_EQ(Column(*w, 0), QStringList({"1", "12"}));
    answers.answers = {true};
    w->EliminaEmpresa();
    EXPECT_EQ(Column(*w, 0), QStringList({"1"}));
    EXPECT_EQ(ini.ReadString("Empresas", "Empresa12"), "");
    EXPECT_EQ(ini.ReadString("Conexion", "DataBase12"), "");
    EXPECT_EQ(ReadCompanies(company.IniPath()).names, QStringList({company.CompanyName()}));

    // With the last one gone the buttons do nothing.
    answers.answers = {true};
    w->EliminaEmpresa();
    // The call before removed company 1, so this one finds an empty grid. The checks after
    // answers.clear() show that removing and renaming then neither ask nor report anything.
    w->EliminaEmpresa();
    EXPECT_EQ(w->oBrowse1->RowCount(), 0);
    answers.clear();
    w->EliminaEmpresa();
    w->GuardaNombre(QStringLiteral("X"));
    EXPECT_TRUE(answers.records.isEmpty());
    w->Salir();
}

}  // namespace
