/*
 * Drives the melam selection of the main window through real Qt widgets: two lists, a frame of
 * option buttons with a keyboard picture, three menu entries and a status label. Each widget test
 * builds a Window, which parents the pieces to one shown host, then sends triggers, clicks and
 * keys and reads back visibility, the status text and the shared melam state. One test goes
 * further and saves a notation file to see which melam reaches its header. The drawing tests
 * render the keyboard into images and sample single pixels, at pixel ratios 1 and 2.
 */
#include "melodra/scale/melamlists.h"
#include "melodra/scale/view/melamselectionwidgets.h"
#include "melodra/workspace/header.h"
#include "melodra/workspace/notationfile.h"
#include "scale/scale_files.h"
#include "support/fake_editor.h"
#include "support/fake_messages.h"
#include "workspace/document_fakes.h"

#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace melodra::scale::view {
namespace {

using melodra::testing::FakeMessages;
using scale::testing::ScratchFolder;

// The part of the main window the melam selection lives on: editor, status labels, menu.
struct Window {
    explicit Window(const std::string& appFolder = "./") {
        host.resize(1150, 740);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, QColor(0, 0, 128));
        host.setPalette(palette);
        host.setAutoFillBackground(true);
        editor = new QPlainTextEdit(&host);
        editor->setObjectName("txtComp");
        // Panel positions are checked against this geometry: the melam list ends at the editor's
        // height, and the frame starts at its top.
        editor->setGeometry(7, 67, 1120, 600);
        status = new QLabel(" Melam  29", &host);
        status->setObjectName("lblMelamStatus");
        status->setGeometry(72, 680, 89, 20);
        status->setFrameShape(QFrame::Box);
        // The first callback captures this, so a Window has to stay where it was built. The second
        // copies appFolder, because the parameter is gone once the constructor returns.
        widgets = std::make_unique<MelamSelectionWidgets>(
            MelamSelectionHost{host, *editor, status, nullptr, melam, messages,
                               [this] { ++modifiedMarks; }, [appFolder] { return appFolder; }});
        // Disabled first, so that finding them enabled later shows that connectMenu did it.
        for (QAction* action : {&listEntry, &ragaEntry, &notesEntry}) {
            action->setEnabled(false);
        }
        widgets->connectMenu(&listEntry, &ragaEntry, &notesEntry);
        // Qt reports a child as visible only while its parents are shown, so without this every
        // visibility check for an opened panel would fail.
        host.show();
    }

    // Searches by object name through all descendants of the host, so it finds the buttons inside
    // the nested groups of the frame.
    QRadioButton& option(const char* name) {
        auto* button = host.findChild<QRadioButton*>(name);
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }
    void click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton); }
    // Sets a melam directly, without opening a panel. The parameter hides the member of the same
    // name, hence this->melam.
    void choose(int melam) {
        chooseMelam(melam, this->melam, widgets->variantControls(), widgets->labels());
    }

    // Owns the editor and the label below through Qt parenting, so neither raw pointer is deleted
    // by hand.
    QWidget host;
    QPlainTextEdit* editor;
    QLabel* status;
    MelamState melam;
    FakeMessages messages;
    int modifiedMarks = 0;
    QAction listEntry{"From Melam &List"};
    QAction ragaEntry{"From &Raagam List"};
    QAction notesEntry{"By &Notes - View Notes on Keyboard"};
    // Declared last and so destroyed first, while the host, the melam state and the actions it was
    // given still exist.
    std::unique_ptr<MelamSelectionWidgets> widgets;
};

TEST(MelamSelectionWidgets, ListsAndFrameAsTheWindowShowsThem) {
    Window window;
    ChoiceList& melamList = window.widgets->melamList();
    EXPECT_EQ(melamList.objectName(), "lstMelam");
    ASSERT_EQ(melamList.count(), 72);
    // Rows count from 0 and melams from 1, so row 28 holds melam 29.
    EXPECT_EQ(melamList.item(28)->text(), "Dheerasankaraabharanam- 29");
    EXPECT_TRUE(melamList.font().bold());
    EXPECT_EQ(melamList.font().styleHint(), QFont::SansSerif);
    ChoiceList& ragaList = window.widgets->ragaList();
    EXPECT_EQ(ragaList.objectName(), "lstRNames");
    EXPECT_EQ(ragaList.font().family(), "Courier New");
    EXPECT_EQ(ragaList.font().pointSize(), 9);
    // font() gives back what was asked for, while QFontInfo tells what the machine matched. A
    // substitute for Courier New passes, provided it has a fixed pitch.
    EXPECT_TRUE(QFontInfo(ragaList.font()).fixedPitch());

    MelamByNotesFrame& frame = window.widgets->frame();
    EXPECT_EQ(frame.title(), "Select Melam by Note Type (Help Topic 'Melam')");
    // The host is already shown, so a false here means that the panel itself is hidden and not
    // merely its parent.
    for (QWidget* hidden : {static_cast<QWidget*>(&melamList), static_cast<QWidget*>(&ragaList),
                            static_cast<QWidget*>(&frame)}) {
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    }
    std::vector<std::string> titles;
    for (const char* name :
         {"fraRishabham", "fraGaandhaaram", "fraMadhyamam", "fraDhaivatham", "fraNishaadham"}) {
        auto* group = frame.findChild<QGroupBox*>(name);
        ASSERT_NE(group, nullptr) << name;
        titles.push_back(group->title().toStdString());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Rishabham", "Gaandhaaram", "Madhyamam",
                                                "Dhaivatham", "Nishaadham"}));
    // Captions are compared letter for letter, capitals included, so a changed caption in the
    // frame has to be changed here too.
    const std::pair<const char*, const char*> options[] = {
        {"optRi1", "Suddha Ri"},    {"optRi2", "ChathuSru Ri"}, {"optRi3", "ShadSru Ri"},
        {"optGa0", "Suddha Ga"},    {"optGa1", "Saadha Ga"},    {"optGa2", "Anthara Ga"},
        {"optMa1", "Suddha Ma"},    {"optMa2", "Prathi Ma"},    {"optDa1", "Suddha Da"},
        {"optDa2", "ChathuSru Da"}, {"optDa3", "ShadSru Da"},   {"optNi0", "Suddha Ni"},
        {"optNi1", "Kaisiki iNi"},  {"optNi2", "Kaakali NI"}};
    for (auto [name, caption] : options) {
        EXPECT_EQ(window.option(name).text(), caption);
    }
    // The buttons of melam 29, the starting choice. Ga and Ni names count from 0, while Ri, Ma and
    // Da names count from 1.
    for (const char* selected : {"optRi2", "optGa2", "optMa1", "optDa2", "optNi2"}) {
        EXPECT_TRUE(window.option(selected).isChecked()) << selected;
    }
    // The frame spells the name of melam 29 differently from the list row checked above, so one
    // text can't be used to check the other.
    const std::pair<const char*, const char*> labels[] = {
        {"lblCurrentMelam", "Current Melam and Notes Seelcted"},
        {"lblMelamNum", "29"},
        {"lblMelamName", "DheeraSankarabharanam"},
        {"lblKbdCaption", "(Key Selection for 1 Kattai C)"}};
    for (auto [name, text] : labels) {
        auto* label = frame.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text);
    }
    EXPECT_EQ(frame.okButton().text(), "&OK");
    EXPECT_EQ(frame.cancelButton().text(), "&Cancel");
    EXPECT_EQ(frame.keyboard().size(), QSize(258, 135));
}

TEST(MelamSelectionWidgets, TheMenuEntriesAndTheStatusLabelOpenTheirPanels) {
    ScratchFolder folder;
    // The heading line becomes row 0 of the raga list, which puts Abheri in row 1.
    folder.write(kRagaNamesFile, "Raagam                  Melam\r\nAbheri                  22\r\n");
    Window window(folder.prefix());
    for (QAction* entry : {&window.listEntry, &window.ragaEntry, &window.notesEntry}) {
        EXPECT_TRUE(entry->isEnabled());
    }
    window.listEntry.trigger();
    EXPECT_TRUE(window.widgets->melamList().isVisible());
    EXPECT_EQ(window.widgets->melamList().currentRow(), 28);
    const QRect shownItem =
        window.widgets->melamList().visualItemRect(window.widgets->melamList().currentItem());
    EXPECT_TRUE(window.widgets->melamList().viewport()->rect().contains(shownItem))
        << "the current melam is in view";
    EXPECT_EQ(window.widgets->melamList().y(),
              window.editor->height() - window.widgets->melamList().height());
    // The label click acts as a toggle for the melam list: this one closes what the menu entry
    // opened, and the next one opens it again.
    window.click(*window.status);
    EXPECT_FALSE(window.widgets->melamList().isVisible()) << "a second opening hides it";
    window.click(*window.status);
    EXPECT_TRUE(window.widgets->melamList().isVisible());

    window.ragaEntry.trigger();
    EXPECT_TRUE(window.widgets->ragaList().isVisible());
    EXPECT_EQ(window.widgets->ragaList().currentRow(), 1);

    window.notesEntry.trigger();
    EXPECT_TRUE(window.widgets->frame().isVisible());
    EXPECT_FALSE(window.widgets->melamList().isVisible());
    EXPECT_FALSE(window.widgets->ragaList().isVisible());
    EXPECT_EQ(window.widgets->frame().y(), window.editor->y());
    // Five actions came before: the list entry, two clicks on the label, the raga entry and the
    // notes entry. The total fits one mark for each, the click that only hid the list included.
    EXPECT_EQ(window.modifiedMarks, 5);
    EXPECT_TRUE(window.messages.entries.empty());
}

// Clicks on the option buttons, as a user makes them.
TEST(MelamSelectionWidgets, OptionClicksKeepThePairsOfAMelakarta) {
    // The melam is 36 for Ma2, plus 6 times the Ri-Ga pair, plus the Da-Ni pair, plus 1. Pairs
    // count from 0 in the order 1-0, 1-1, 1-2, 2-1, 2-2, 3-2. From 36, clicking optGa0 makes Ri3
    // impossible, so Ri drops to 1: 6 * 0 + 5 + 1 = 6. Clicking optGa1 drops Ri only to 2, the
    // highest still allowed: 6 * 3 + 5 + 1 = 24. Da follows Ni by the same rule.
    const struct {
        int start;
        const char* click;
        std::vector<const char*> checked;
        std::vector<const char*> disabled;
        const char* status;
    } cases[] = {
        {36,
         "optGa0",
         {"optRi1", "optGa0", "optMa1", "optDa3", "optNi2"},
         {"optRi2", "optRi3"},
         " Melam  6"},
        {36,
         "optGa1",
         {"optRi2", "optGa1", "optMa1", "optDa3", "optNi2"},
         {"optRi3"},
         " Melam  24"},
        {36,
         "optNi0",
         {"optRi3", "optGa2", "optMa1", "optDa1", "optNi0"},
         {"optDa2", "optDa3"},
         " Melam  31"},
        {36,
         "optNi1",
         {"optRi3", "optGa2", "optMa1", "optDa2", "optNi1"},
         {"optDa3"},
         " Melam  34"},
        {1,
         "optGa2",
         {"optRi1", "optGa2", "optMa1", "optDa1", "optNi0"},
         {"optDa2", "optDa3"},
         " Melam  13"},
        {29, "optMa2", {"optRi2", "optGa2", "optMa2", "optDa2", "optNi2"}, {}, " Melam  65"},
    };
    const char* all[] = {"optRi1", "optRi2", "optRi3", "optGa0", "optGa1", "optGa2", "optMa1",
                         "optMa2", "optDa1", "optDa2", "optDa3", "optNi0", "optNi1", "optNi2"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.click);
        // A new window for each case, so buttons disabled by one click can't affect the next.
        Window window;
        window.choose(c.start);
        window.notesEntry.trigger();
        window.click(window.option(c.click));
        for (const char* name : all) {
            // Searching for a string_view compares the characters; two const char* would be
            // compared by address.
            const bool checked = std::find(c.checked.begin(), c.checked.end(),
                                           std::string_view(name)) != c.checked.end();
            const bool disabled = std::find(c.disabled.begin(), c.disabled.end(),
                                            std::string_view(name)) != c.disabled.end();
            QRadioButton& button = window.option(name);
            EXPECT_EQ(button.isChecked(), checked) << name;
            EXPECT_EQ(button.isEnabled(), !disabled) << name;
            // The colour depends on the checked state alone: a disabled button is expected to be
            // white like any other unchecked one.
            EXPECT_EQ(button.palette().color(button.backgroundRole()),
                      checked ? QColor(192, 255, 255) : QColor(Qt::white))
                << name;
        }
        EXPECT_EQ(window.status->text(), c.status);
        // The prefix " Melam  " is 8 characters long, so mid(8) leaves just the number.
        EXPECT_EQ(window.widgets->frame().melamNumberLabel().text(), QString(c.status).mid(8));
    }
}

TEST(MelamSelectionWidgets, CancelPutsBackTheMelamAndItsButtons) {
    Window window;
    window.choose(36);
    window.notesEntry.trigger();
    // From 36, optGa0 gives 6, optNi1 pulls Da down to 2 and gives 4, and optMa2 adds 36, which
    // makes 40.
    for (const char* name : {"optGa0", "optNi1", "optMa2"}) {
        window.click(window.option(name));
    }
    EXPECT_EQ(window.status->text(), " Melam  40");
    window.click(window.widgets->frame().cancelButton());
    EXPECT_EQ(window.status->text(), " Melam  36");
    EXPECT_EQ(window.melam.number, 36);
    for (const char* name : {"optRi3", "optGa2", "optMa1", "optDa3", "optNi2"}) {
        EXPECT_TRUE(window.option(name).isChecked()) << name;
    }
    // Ri2, Ri3 and Da3 were disabled by the clicks above, so Cancel has to restore the enabled
    // state as well as the checks.
    for (const char* name : {"optRi2", "optRi3", "optDa2", "optDa3"}) {
        EXPECT_TRUE(window.option(name).isEnabled()) << name;
    }
    EXPECT_FALSE(window.widgets->frame().isVisible());
}

// What a file saved after the choice carries as its melam.
int savedMelam(Window& window) {
    ScratchFolder folder;
    melodra::testing::FakeEditor editor("sa ri ga");
    melodra::testing::FakeTempoBox tempo;
    workspace::testing::FakeDocumentView documentView;
    workspace::testing::FakeRecentMenu recentMenu;
    thaalam::ThaalamSettings thaalam;
    workspace::DocumentState document;
    // The file object gets the window's own melam, controls and labels, the ones the choice has
    // just changed; the other parts are fresh and play no role in the choice.
    workspace::NotationFile file({editor, tempo, window.messages, window.widgets->variantControls(),
                                  window.widgets->labels(), documentView, recentMenu, window.melam,
                                  thaalam, document});
    // A save that works returns no value.
    EXPECT_FALSE(file.savefile(folder.path("piece.mdr")).has_value());
    const auto header =
        workspace::readHeaderItems(scale::testing::readFile(folder.path("piece.mdr")));
    // The header field is read back as a code of variants and converted to a melam number, so the
    // result can be compared with the number chosen.
    return VariantsToMelam(workspace::candidateCode(header.melamNumber));
}

TEST(MelamSelectionWidgets, ChoosingFromEitherListSetsTheStatusAndTheSavedMelam) {
    ScratchFolder folder;
    folder.write(kRagaNamesFile, "Raagam                  Melam\r\n"
                                 "Abheri                  22\r\n"
                                 "Bad                     0\r\n"
                                 "Kalyani                 65\r\n");
    // The text in how also steers the test: its start picks the list and its end picks Enter or
    // double-click. The last two rows don't end in Enter, so they are double-clicked.
    const struct {
        const char* how;
        int row;
        int melam; // 0: nothing chosen
    } cases[] = {
        {"melam list, Enter", 14, 15}, {"melam list, double-click", 55, 56},
        {"raga list, Enter", 1, 22},   {"raga list, double-click", 3, 65},
        {"raga list, heading", 0, 0},  {"raga list, no number", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Window window(folder.prefix());
        const bool melamList = std::string_view(c.how).starts_with("melam");
        (melamList ? window.listEntry : window.ragaEntry).trigger();
        ChoiceList& list = melamList ? window.widgets->melamList() : window.widgets->ragaList();
        list.setCurrentRow(c.row);
        if (std::string_view(c.how).ends_with("Enter")) {
            QTest::keyClick(&list, Qt::Key_Return);
        } else {
            // Row 55 may lie outside the visible part, where a click at its centre would miss. The
            // rectangle is in viewport coordinates, so the clicks go to the viewport and not to
            // the list.
            list.scrollToItem(list.item(c.row));
            const QPoint centre = list.visualItemRect(list.item(c.row)).center();
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
        }
        const int expected = c.melam == 0 ? 29 : c.melam;
        EXPECT_EQ(window.status->text().toStdString(), " Melam  " + std::to_string(expected));
        // A choice closes the list; a row without a usable melam leaves it open and the melam at
        // 29.
        EXPECT_EQ(list.isVisible(), c.melam == 0);
        EXPECT_EQ(savedMelam(window), expected);
    }
}

// The folder is left empty, so opening the list must give exactly one message and show nothing.
TEST(MelamSelectionWidgets, AMissingRagaFileLeavesTheListHidden) {
    ScratchFolder folder;
    Window window(folder.prefix());
    window.ragaEntry.trigger();
    EXPECT_EQ(window.messages.texts(), std::vector<std::string>{"File RagaNames.txt not found"});
    EXPECT_FALSE(window.widgets->ragaList().isVisible());
}

// The drawing at a device pixel ratio: keys where the layout puts them, labels in the colours
// of their keys.
QImage drawKeyboard(KeyboardWidget& keyboard, double ratio) {
    // The image has ratio times as many pixels each way, 516 by 270 at ratio 2. Setting the ratio
    // before rendering lets the widget go on drawing in its own 258 by 135 units.
    QImage image(QSize(kKeyboardWidth, kKeyboardHeight) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(keyboard.palette().window().color()); // the picture lets its frame show through
    keyboard.render(&image);
    return image;
}

// Takes layout units and scales them, since pixelColor counts real pixels: (100, 50) at ratio 2
// reads pixel (200, 100).
QColor at(const QImage& image, double x, double y) {
    const double ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

TEST(MelamSelectionWidgets, ThePicturesFontFitsEveryLabelOnItsKey) {
    Window window;
    const KeyboardWidget& keyboard = window.widgets->frame().keyboard();
    EXPECT_TRUE(keyboard.font().bold());
    EXPECT_FALSE(keyboard.font().italic());
    const KeyLabelPlaces places = aapicdatainit(WidgetLabelMetrics(keyboard));
    for (int slot = 0; slot < kKeySlots; ++slot) {
        const LabelPlace& place = places[slot];
        const KeyRect& key = slotKey(slot);
        SCOPED_TRACE(slot);
        // The bounds are inclusive: a label may touch the edge of its key but not cross it.
        EXPECT_GE(place.left, key.left);
        EXPECT_LE(place.left + place.width, key.left + key.width);
        EXPECT_GE(place.top, key.top);
        EXPECT_LE(place.top + place.height, key.top + key.height);
    }
}

TEST(MelamSelectionWidgets, TheKeyboardIsDrawnSharpAtEveryPixelRatio) {
    Window window;
    window.choose(1); // ri, da on black keys: both label colours
    KeyboardWidget& keyboard = window.widgets->frame().keyboard();
    for (double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = drawKeyboard(keyboard, ratio);
        EXPECT_EQ(image.size(), QSize(258, 135) * ratio);
        for (const KeyRect& key : keyboardKeys()) {
            // Just inside the key's top corner, above any label: the key's own colour.
            const QColor colour = at(image, key.left + key.width / 2.0, key.top + 12);
            EXPECT_EQ(colour.lightness() > 200, !key.black) << key.left;
        }
        // A hard edge between C and D at the white keys' foot: one key's white, a grey line.
        const int edge = keyboardKeys()[1].left;
        // Exact white is demanded, not just a light colour, so an edge smeared three units into
        // the key would fail.
        EXPECT_EQ(at(image, edge + 3, 100), QColor(Qt::white));
    }
    // Optional pictures for looking at by eye, written only when the variable names a folder.
    // Nothing is checked here, and the folder must exist beforehand because Qt's save doesn't
    // create it.
    const char* shots = std::getenv("MELODRA_SHOTS");
    if (shots != nullptr) {
        window.choose(29);
        window.notesEntry.trigger();
        window.widgets->frame().grab().save(QString(shots) + "/melam-frame.png");
        // Twice the pixels with a ratio of 2 keeps the frame's logical size, so it is drawn finer
        // and not larger.
        QPixmap doubled(window.widgets->frame().size() * 2);
        doubled.setDevicePixelRatio(2);
        window.widgets->frame().render(&doubled);
        doubled.save(QString(shots) + "/melam-frame-2x.png");
        window.choose(1);
        drawKeyboard(keyboard, 2).save(QString(shots) + "/melam-keyboard-1-2x.png");
        window.listEntry.trigger();
        window.host.grab().save(QString(shots) + "/melam-list.png");
    }
}

} // namespace
} // namespace melodra::scale::view
