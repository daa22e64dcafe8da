/*
 * Checks the registry that links the options of the main window to functions that open windows.
 * Lists and menu commands are looked up separately, and only real items accept an opener. Openers
 * are shared by the whole process, so each test that registers some clears them before and after.
 */
#include "shell/ShellWindows.h"

#include <gtest/gtest.h>

namespace {
// Does nothing when called, as these tests only ask whether an opener is present.
const WindowOpener kOpener = [](TMdiFrame*) {};
}

TEST(ShellWindows, ItemsArePositionsOfTheirListWithSeparatorsCounted)
{
    for (int list : {1, 2, 4, 5, 6}) {
        const QList<OptionItem> items = ShellWindows::ItemsOf(list);
        ASSERT_FALSE(items.isEmpty()) << list;
        // Positions start at 1 and a separator uses one up: in list 1 the separator is 5 and the
        // next item is 6.
        for (int i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].position, i + 1) << "list " << list;
    }
    EXPECT_TRUE(ShellWindows::ItemsOf(3).isEmpty());
    EXPECT_TRUE(ShellWindows::Find(1, 5)->separator);
    EXPECT_TRUE(ShellWindows::Find(5, 4)->separator);
    EXPECT_EQ(ShellWindows::Find(1, 6)->caption, "Gestión de Documentos");
    EXPECT_EQ(ShellWindows::Find(5, 9)->caption, "Empresas");
}

TEST(ShellWindows, OnlyRealItemsTakeAnOpener)
{
    struct Case {
        int list;
        int position;
        bool accepted;
    };
    const Case cases[] = {
        {5, 6, true},  {6, 1, true},  {1, 5, false}, {5, 4, false},  // separators
        {3, 1, false}, {1, 7, false}, {5, 0, false}, {0, 2, false},  // no such item
    };
    for (const Case& c : cases) {
        // Clearing in each round makes sure that an opener found below was registered by this very
        // case.
        ShellWindows::ClearOpeners();
        EXPECT_EQ(ShellWindows::Register(c.list, c.position, kOpener), c.accepted) << c.list << "/" << c.position;
        EXPECT_EQ(bool(ShellWindows::Opener(c.list, c.position)), c.accepted) << c.list << "/" << c.position;
    }
    // The same place accepted kOpener above, so it is the empty function that is refused.
    EXPECT_FALSE(ShellWindows::Register(5, 6, WindowOpener()));

    // Menu commands that open windows: the validator and the about box.
    for (int item : {ShellWindows::MenuSalir, ShellWindows::MenuPortal, 5})
        EXPECT_FALSE(ShellWindows::RegisterMenu(item, kOpener)) << item;
    EXPECT_TRUE(ShellWindows::RegisterMenu(ShellWindows::MenuValidador, kOpener));
    EXPECT_TRUE(bool(ShellWindows::MenuOpener(ShellWindows::MenuValidador)));
    EXPECT_FALSE(bool(ShellWindows::Opener(0, ShellWindows::MenuValidador))) << "menu and lists stay apart";
    ShellWindows::ClearOpeners();
}

namespace {
// A window as the registry sees it: the option it declares, a constructor taking the frame, Show().
template <int List, int Item>
struct DeclaredWindow {
    static constexpr OptionRef kOption{List, Item};
    static inline int shown = 0;
    explicit DeclaredWindow(TMdiFrame*) {}
    void Show()
    {
        // The count is static because the object is gone after Show, and each pair of List and
        // Item has its own.
        ++shown;
        // The opener creates the window with new and keeps no pointer, so the window has to free
        // itself.
        delete this;
    }
};
}  // namespace

TEST(ShellWindows, AWindowIsRegisteredAtTheOptionItDeclares)
{
    ShellWindows::ClearOpeners();
    using Parameters = DeclaredWindow<5, 6>;
    ASSERT_TRUE(ShellWindows::Register<Parameters>());
    const WindowOpener opener = ShellWindows::Opener(5, 6);
    ASSERT_TRUE(bool(opener));
    // A null frame will do, since the constructor ignores it.
    opener(nullptr);
    EXPECT_EQ(Parameters::shown, 1);
    EXPECT_FALSE(bool(ShellWindows::Opener(5, 5)));
    EXPECT_FALSE((ShellWindows::Register<DeclaredWindow<1, 5>>())) << "a separator takes no window";
    ShellWindows::ClearOpeners();
}
