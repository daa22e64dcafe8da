// One edit per shared row, whichever window holds it.
#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "shell/SharedRowEdit.h"
#include "support/ScratchDatabase.h"

#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class SharedRowEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db);
        row = std::make_unique<TSQLQuery>(db.get(), "select * from t");
        ASSERT_TRUE(row->Open());
    }
    // Reads from the table and not from row, so it shows what was saved and not the values still
    // being edited.
    QString Stored() { return db->QueryValue("select A from t").toString(); }

    // Declared before row, which points to it, so that it is destroyed after row.
    ScratchDatabase db{"create table t (A text, B text); insert into t values ('uno', 'dos');"};
    std::unique_ptr<TSQLQuery> row;
    ScriptedAnswerer answers;
};

TEST_F(SharedRowEditTest, AnEditBelongsToTheOneThatBeganIt)
{
    SharedRowEdit mine(row.get());
    SharedRowEdit theirs(row.get());
    QLineEdit edit;
    theirs.Bind(&edit, "A");
    // A bound field is read-only while the row is not being edited.
    EXPECT_TRUE(edit.isReadOnly());

    ASSERT_TRUE(theirs.Begin());
    // IsEditing tells the state of the shared row, the same for both objects; StartedHere tells
    // which of them began the edit.
    EXPECT_TRUE(mine.IsEditing());
    EXPECT_FALSE(mine.StartedHere());
    EXPECT_TRUE(theirs.StartedHere());
    row->FieldPut("A", "cambiado");
    mine.CancelIfStartedHere();
    EXPECT_TRUE(row->InEditMode()) << "not mine to cancel";

    // Saved from the other one: both leave the edit; a later edit is mine alone.
    ASSERT_TRUE(mine.Save());
    EXPECT_EQ(Stored(), "cambiado");
    EXPECT_FALSE(theirs.StartedHere());
    // With no edit open, Toggle begins one and it belongs to the caller.
    ASSERT_TRUE(mine.Toggle());
    EXPECT_TRUE(mine.StartedHere());
    EXPECT_FALSE(theirs.StartedHere());
    row->FieldPut("A", "otra vez");
    theirs.CancelIfStartedHere();
    EXPECT_TRUE(row->InEditMode());
    mine.CancelIfStartedHere();
    EXPECT_FALSE(row->InEditMode());
    // The cancel drops "otra vez" and the row returns to the last saved value.
    EXPECT_EQ(row->FieldGet("A").toString(), "cambiado");
    EXPECT_TRUE(answers.records.isEmpty());
}

TEST_F(SharedRowEditTest, RefusedSaveKeepsTheEdit)
{
    SharedRowEdit mine(row.get());
    ASSERT_TRUE(mine.Begin());
    row->FieldPut("A", "mío");
    // Changes the stored row after the edit began, so it no longer holds the 'uno' that was read;
    // saving now would overwrite someone else's change.
    ASSERT_TRUE(db->Execute("update t set A = 'ajeno'"));
    EXPECT_FALSE(mine.Save());
    EXPECT_EQ(answers.records.size(), 1);
    // The edit stays open and keeps its owner, so the user can still cancel it from the same
    // window.
    EXPECT_TRUE(mine.StartedHere());
    EXPECT_EQ(Stored(), "ajeno");
    mine.CancelIfStartedHere();
    EXPECT_FALSE(row->InEditMode());
}

}  // namespace
