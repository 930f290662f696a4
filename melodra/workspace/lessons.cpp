#include "lessons.h"

#include "melodra/common/listsplit.h"

namespace melodra::workspace {

namespace {

const char* const kSaveQuestion = "File has changed. Do you want to save the changes?";

// Names, melams or ragas, thaalams, tips where a row has one, and files of one set, row by
// row.
LessonSet makeSet(std::string caption, const std::vector<std::vector<std::string>>& rows,
                  const char* files) {
    LessonSet set{std::move(caption), {}};
    std::vector<std::string> names = splitTexts(files, ',');
    for (size_t r = 0; r < rows.size(); ++r) {
        std::string tip = rows[r].size() > 3 ? rows[r][3] : "";
        set.rows.push_back({rows[r][0], rows[r][1], rows[r][2], names[r], tip});
    }
    return set;
}

std::vector<LessonSet> buildSets() {
    const std::string changeable = "15 (can be changed)";
    std::vector<std::vector<std::string>> alankaarams;
    for (const char* tala : {"Dhruva", "Matya", "Roopaka", "Jampa", "Thriputa", "Ata", "Eka"}) {
        alankaarams.push_back({tala, changeable, tala});
    }
    const std::vector<std::vector<std::string>> geethams = {
        {"Sri Gananatha", "Malahari", "Roopaka"},
        {"Kunda Kaura", "Malahari", "Roopaka"},
        {"Padhumanaabna", "Malahari", "Thriputa"},
        {"Varaveena", "Mohanam", "Roopaka"},
        {"Aanalekara", "Suddhasaaveri", "Thriputa"},
        {"KamalaSulochana", "Aanandhabhairavi", "Aadhi"},
        {"Kamalajaadhala", "Kalyaani", "Thriputa"},
        {"Rere Sri Rama", "Aarabhi", "Thriputa"},
        {"Mandhara", "Kaambodhi", "Aadhi"},
        {"Amari", "Naata", "Eka",
         "A scale exercise in Naata, not the geetham: no notation of Amari could be found"},
    };
    return {
        makeSet("Sarali,Janta,Hechu,Dhaattu varisais",
                {{"Sarali Varisai", changeable, "Aadhi"},
                 {"Sarali (with gamakam)", "15-Maayaamaalavagowla", "Aadhi"},
                 {"Sarali (with gamakam)", "22-Kharaharapriya", "Aadhi"},
                 {"Sarali (with gamakam)", "29-Sankaraabharanam", "Aadhi"},
                 {"Sarali (with gamakam)", "65-Kalyaani", "Aadhi"},
                 {"Janta Varisai (1 to 3)", changeable, "Aadhi"},
                 {"Janta Varisai (4 & 5)", changeable, "Aadhi"},
                 {"Hechu (Melsthaayi)", changeable, "Aadhi"},
                 {"Dhaattu Varisai", changeable, "Aadhi"}},
                "sarali.mdr,saral15.mdr,saral22.mdr,saral29.mdr,saral65.mdr,janta.mdr,"
                "janta2.mdr,hechu.mdr,dhattu.mdr"),
        makeSet("Alankaarams", alankaarams,
                "dhruva.mdr,matya.mdr,roopaka.mdr,jampa.mdr,thriputa.mdr,ata.mdr,eka.mdr"),
        makeSet("Geethams (without Gamakam)", geethams,
                "srigan.mdr,kundha.mdr,padhum.mdr,vara.mdr,aanale.mdr,kamlsu.mdr,kamlja.mdr,"
                "rere.mdr,mandar.mdr,amari.mdr"),
        makeSet("Geethams (with Gamakam)", geethams,
                "srigan_g.mdr,kundha_g.mdr,padhum_g.mdr,vara_g.mdr,aanale_g.mdr,kamlsu_g.mdr,"
                "kamlja_g.mdr,rere_g.mdr,mandar_g.mdr,amari_g.mdr"),
        makeSet("Varnams",
                {{"Ninnukori", "Mohanam", "Aadhi"},
                 {"Jalajaaksha", "Hamsadhwani", "Aadhi"},
                 {"Saamininne", "Sankaraabharanam", "Aadhi"},
                 {"Vanajaakshi", "Kalyaani", "Aadhi"},
                 {"Evvarib0dhana", "Aabhogi", "Aadhi"},
                 {"Karunimpa", "Sahana", "Aadhi"},
                 {"Eranapai", "Thodi", "Aadhi"},
                 {"Viriboni", "Bhairavi", "Ata"},
                 {"Ninnukori (with Thisram)", "Mohanam", "Aadhi"}},
                "mohavr2k.mdr,hamsavr.mdr,sankarvr.mdr,kalyanvr.mdr,abhogivr.mdr,sahanavr.mdr,"
                "thodivr.mdr,bhvar.mdr,mohavr3k.mdr"),
    };
}

// Without a real name there is no path to write to, so clickLesson sends such a document to Save
// As.
bool hasFileName(const DocumentState& document) {
    return !document.docPath.empty() && document.docPath != kUntitled;
}

} // namespace

const std::vector<LessonSet>& lessonSets() {
    static const std::vector<LessonSet> sets = buildSets();
    return sets;
}

const std::vector<GoToLabel>& goToLabels() {
    static const std::vector<GoToLabel> labels = {{0, "Sarali etc."},
                                                  {1, "Alankarams"},
                                                  {2, "Geethams (without gamakam)"},
                                                  {3, "Geethams (with gamakam)"},
                                                  {4, "Varnams"},
                                                  {kCloseGoTo, "&Close"}};
    return labels;
}

LessonClick clickLesson(int set, int row, const std::string& appFolder, Messages& messages,
                        const Editor& editor, const DocumentState& document,
                        LessonCommands& commands) {
    // Stays true when nothing had to be asked, as for a changed document whose text is now empty,
    // and when the answer was No. It turns false when a requested save did not succeed, and the
    // lesson is then not loaded.
    bool saved = true;
    if (document.docModified && !editor.text().empty()) {
        Answer answer =
            messages.ask(kSaveQuestion, Buttons::YesNoCancel, "MELODRA-" + document.docPath);
        if (answer == Answer::Cancel) {
            return LessonClick::Cancelled;
        }
        if (answer == Answer::Yes) {
            saved = hasFileName(document) ? commands.save() : commands.saveAs();
        }
    }
    if (saved) {
        // Rows count from 1, entries from 0: set 0, row 2 gives entry 1, saral15.mdr. at() throws
        // for a row the set does not have, such as row 8 of the seven alankaarams. The path parts
        // are simply joined, so appFolder has to end with a separator.
        const LessonRow& lesson = lessonSets().at(set).rows.at(row - 1);
        commands.openLesson(appFolder + kLessonFolder + lesson.file);
        commands.enablePlayButton();
    }
    // Reached after a failed save too, but not after Cancel, which returned above.
    commands.enterProgramFolder();
    return LessonClick::Done;
}

} // namespace melodra::workspace
