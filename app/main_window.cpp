#include "app/main_window.h"

#include "app/button_style.h"
#include "app/help_file.h"
#include "app/main_window_names.h"
#include "app/message_box.h"
#include "app/state.h"
#include "values/text.h"
#include "persons/list_file.h"
#include "platform/base/cp1251.h"
#include "platform/gui/code_page_input.h"
#include "platform/gui/error_guard.h"
#include "platform/gui/gui.h"
#include "platform/os/data_folder.h"
#include "platform/os/shell.h"
#include "resources/builtin_pictures.h"
#include "ui/calendar_dates.h"
#include "views/compat_view.h"
#include "views/day_month_view.h"
#include "ui/label_frame.h"
#include "ui/labels.h"
#include "views/year_view.h"

#include <array>
#include <cstdio>
#include <optional>

namespace qvkt {
namespace {

using namespace main_names;
using platform::cp1251;
using platform::rgb;

constexpr std::string_view W = kWindow;

constexpr platform::Colour kWhite = rgb(255, 255, 255);
constexpr platform::Colour kGrey = rgb(128, 128, 128);
constexpr platform::Colour kRed = rgb(255, 0, 0);
constexpr platform::Colour kLinkColour = rgb(128, 0, 0);

// The controls of person row 1 or 2.
std::string_view nameList(int row) { return row == 1 ? kCboName1 : kCboName2; }
std::string_view birthPicker(int row) { return row == 1 ? kDateDR1 : kDateDR2; }
std::string_view rowNumber(int row) { return row == 1 ? kLblname1 : kLblname2; }

// ---- Event handlers --------------------------------------------------------

// The row's picker follows the entry picked in its name list.
void nameChanged(int row) {
    const int v = platform::getInt(W, nameList(row), "Value");
    if (v < 1 || static_cast<std::size_t>(v) > ANAMEDATE.size()) return;
    const Date& birth = ANAMEDATE[static_cast<std::size_t>(v) - 1].birth;
    if (!birth.isEmpty()) platform::setDate(W, birthPicker(row), calendarDate(birth));
}

// Both name lists, which share their entries, get the persons' names in
// one step at the start.
void showInNameLists(const std::vector<PersonEntry>& persons) {
    platform::setComboItems(W, kCboName1, persons.size(),
                            [&](std::size_t i) -> const std::string& { return persons[i].name; });
}

// The row that last had the focus is the active one; its number is red.
void rowFocused(int row) {
    NAMEN = std::to_string(row);
    platform::setProperty(W, rowNumber(row), "FontColor", kRed);
    platform::setProperty(W, rowNumber(3 - row), "FontColor", kGrey);
}

void resetPeriods() {
    const CyclePeriods defaults = defaultPeriods();
    for (Cycle c : kAllCycles) {
        const Number shown = fieldNumber(platform::getString(W, kPeriodFields[c], "Text"));
        if (shown == defaults[c]) continue;  // already holds it
        platform::setProperty(W, kPeriodFields[c], "Text", periodFieldText(defaults[c]));
    }
}

// The release handler, or an end from outside, has written the list: the
// run writes it once at its end.
bool listWrittenAtEnd = false;

// The list's places as the start-up's load worked them out.
std::optional<ListPlaces> runPlaces;

ListPlaces placesAtEnd() { return runPlaces ? *runPlaces : listPlaces(); }

// Writes the list; where no place took it, or it had to go elsewhere, the
// message box says so before the run ends.
void releaseHandler() {
    listWrittenAtEnd = true;
    const ListPlaces places = placesAtEnd();
    const std::string notice = saveNotice(SAVENAME(periodFields(), places), places);
    if (!notice.empty()) MSGMY(CNAMEAPP, notice);
}

// Nothing on the desktop opened the help: the box names the page, which the
// user can still open by hand. It may come from the event loop, after the
// opener ended.
void helpNotOpened(const std::string& page) {
    platform::guarded(
        [&] {
            if (!platform::windowExists(W)) return;
            MSGMY(CNAMEAPP, cp1251("Справку открыть не удалось: на этом компьютере ее не "
                                   "открыла ни одна программа.\nФайл справки: \"") +
                                page + "\"");
        },
        "help opener");
}

// ---- Controls --------------------------------------------------------------

// What a screen reader calls a control that no text of its own names: the
// label beside it (or, for the picture, what it shows), or whose caption
// another control shares (the two "Занести").
void spokenName(std::string_view control, const std::string& utf8) {
    platform::setProperty(W, control, "AccessibleName", cp1251(utf8));
}

void label(const platform::LabelSpec& spec) { platform::addLabel(W, spec); }

void button(std::string_view name, int x, int y, const char* caption, const char* tooltip,
            platform::Handler onClick) {
    platform::ButtonSpec b;  // flat, hot tracking, a Tab stop; style row 1 (no Cargo)
    b.name = name;
    b.x = x;
    b.y = y;
    b.width = 110;
    b.height = 23;
    b.caption = cp1251(caption);
    b.tooltip = cp1251(tooltip);
    b.onClick = std::move(onClick);
    platform::addButton(W, b);
}

void pictureButton(std::string_view name, int x, std::string_view picture, const char* tooltip,
                   platform::Handler onClick) {
    platform::ButtonSpec b;
    b.name = name;
    b.x = x;
    b.y = 5;
    b.width = 32;
    b.height = 16;
    b.picture = picture;
    b.tooltip = cp1251(tooltip);
    b.onClick = std::move(onClick);
    platform::addButton(W, b);
}

// Both name lists show the persons list, from one set of entries: the
// second shows the first's.
void addNameList(int row, int y) {
    platform::ComboSpec c;
    c.name = nameList(row);
    if (row == 2) c.entriesOf = kCboName1;
    c.x = 240;
    c.y = y;
    c.width = 250;
    c.listHeight = 150;
    c.editable = true;
    c.background = ACLR[0];
    c.tooltip = cp1251("Ввод имени или выбор из списка");
    c.onChange = [row] { nameChanged(row); };
    platform::addComboBox(W, c);
    // The list keeps its names in Windows-1251: a letter outside it is not
    // taken, so that the name added is the one shown.
    platform::keepToCodePage(W, c.name,
                             cp1251("Список хранит имена в кодировке Windows-1251, в ней нет "
                                    "знаков: "));
    platform::setGotFocusHandler(W, c.name, [row] { rowFocused(row); });
    spokenName(c.name, "Имя, строка " + std::to_string(row));
}

void addBirthPicker(int row, int y) {
    platform::DatePickerSpec d;
    d.name = birthPicker(row);
    d.x = 495;
    d.y = y;
    d.width = 90;
    d.height = 24;
    d.style = platform::DateStyle::UpDown;
    d.format = "dd.MM.yyyy";
    d.tooltip = cp1251(row == 1 ? "Дата рождения 1-го" : "Дата рождения 2-го");
    platform::addDatePicker(W, d);
    platform::setGotFocusHandler(W, d.name, [row] { rowFocused(row); });
    spokenName(d.name, "Дата рождения, строка " + std::to_string(row));
}

void addRowNumber(int row, int y) {
    Label l = fittedLabel(rowNumber(row), 230, y, std::to_string(row))
                  .inFont(boldWindowFont())
                  .inColour(kGrey)
                  .seeThrough();
    label(l);
}

void periodField(std::string_view name, int y, const Number& period, const std::string& spoken) {
    platform::NumberFieldSpec f;
    f.name = name;
    f.x = 325;
    f.y = y;
    f.width = 120;
    f.height = 23;
    f.mask = "999.99999999";
    f.text = periodFieldText(period);
    f.background = ACLR[0];
    platform::addNumberField(W, f);
    spokenName(name, spoken);
}

void periodLabel(std::string_view name, int y, std::string_view text) {
    Label l = fixedLabel(name, 235, y, 90, 25, cp1251(text)).inFont(font("Arial", 9)).seeThrough();
    label(l);
}

void frame(std::string_view prefix, int top, int left, int bottom, int right) {
    LBLBOX(W, std::string(prefix), top, left, bottom, right, 1, {ACLR[2], ACLR[2]});
}

// The left panel: background, picture, title with its shadow, description,
// version and notice.
void leftPanel() {
    Label panel = fixedLabel(kLblVL, 5, 5, 200, kMainHeight - 10, "").onBackground(ACLRFON);
    label(panel);

    platform::PictureSpec p;
    p.name = kImgTop;
    p.x = 5;
    p.y = 70;
    p.width = 200;
    p.height = 180;
    p.picture = kPictureYY;
    platform::addPicture(W, p);
    spokenName(p.name, "Инь-ян");

    Label title = fixedLabel(kLblPName1, 5, 30, 200, 25, CNAMEAPP)
                      .inFont(font("Times", 20))
                      .colours(kWhite, ACLRFON)
                      .centred();
    label(title);

    Label shadow = fixedLabel(kLblPName2, 6, 31, 200, 25, CNAMEAPP)
                       .inFont(font("Times", 20))
                       .inColour(kGrey)
                       .seeThrough()
                       .centred();
    shadow.decorative = true;  // the title is heard once
    label(shadow);

    Label about = fixedLabel(
        kLblTit1, 5, 270, 200, 80,
        cp1251("Расчет совместимости по физическим, эмоциональным и интеллектуальным биоритмам."));
    about.inFont(font("Arial", 10)).inColour(ACLR[1]).seeThrough().centred();  // words wrapped
    label(about);

    Label version = fixedLabel(kLblVer, 5, 330, 200, 20, cp1251("Версия ") + CVER)
                        .inFont(font("Times", 12))
                        .inColour(ACLR[0])
                        .seeThrough()
                        .centred();
    label(version);

    Label notice = fixedLabel(kLblC, 5, 385, 200, 20, cp1251("© Разработчики ") + CNAMEAPP)
                       .inFont(font("Arial", 9))
                       .inColour(rgb(64, 64, 64))
                       .seeThrough()
                       .centred();
    label(notice);
}

} // namespace

ListPlaces listPlaces() {
    const std::string folder = platform::workingFolder();
    if (folder.empty()) return {kListFileName, ""};
    return {folder + (folder.back() == '/' ? "" : "/") + kListFileName,
            platform::listCopyOf(folder)};
}

ListLoad loadList() {
    runPlaces = listPlaces();
    ListLoad load = LOADNAMES(*runPlaces);
    runPlaces->base = load.base;
    return load;
}

void saveListForSession() {
    if (!platform::windowExists(W)) return;  // released: the end has written the list
    const ListPlaces places = placesAtEnd();
    const ListSave save = SAVENAME(periodFields(), places);
    // A save the working folder took is the file a later copy is made over.
    if (runPlaces && save.path == places.file) runPlaces->base = save.written;
    const std::string notice = saveNotice(save, places);
    if (!notice.empty()) std::fprintf(stderr, "%s\n", platform::utf8(notice).c_str());
}

void saveListAtOutsideEnd() {
    if (listWrittenAtEnd) return;
    listWrittenAtEnd = true;
    saveListForSession();
}

std::string periodFieldText(const Number& period) {
    return numberText(Number::fractional(period.value(), 8, 3));
}

CyclePeriods periodFields() {
    CyclePeriods fields;
    for (Cycle c : kAllCycles)
        fields[c] = fieldNumber(platform::getString(W, kPeriodFields[c], "Text"));
    return fields;
}

namespace {

// ---- The window's definition, step by step ----------------------------------
// Each step adds its controls in the window's creation order, which is also
// its Tab order.

// The captionless main window itself, 620 x 410 at (0, 0).
void defineWindowItself() {
    platform::WindowSpec w;
    w.name = W;
    w.kind = platform::WindowKind::Main;
    w.x = 0;
    w.y = 0;
    w.width = kMainWidth;
    w.height = kMainHeight;
    w.title = CNAMEAPP;
    w.icon = kPictureIcon;
    w.background = ACLR[1];
    w.font = font("Arial", 10);
    w.onRelease = releaseHandler;
    platform::defineWindow(w);
}

// Help and close at the top right.
void pictureButtons() {
    pictureButton(kBtnHelp, kMainWidth - 70, kPictureHelp, "Описание  программы",
                  [] { platform::openDocument(helpFile(), helpNotOpened); });
    pictureButton(kBtnClose, kMainWidth - 35, kPictureClose, "Завершить работу",
                  [] { platform::releaseWindow(W); });
}

void programHeading() {
    Label heading = fittedLabel(kLblProg, 320, 15, cp1251("Расчитать биоритмы"))
                        .inFont(font("Times", 14))
                        .seeThrough();
    label(heading);
}

// The two person rows, framed, with the buttons that add and delete a
// person and open the compatibility view.
void personsGroup() {
    frame(kLblB1, 35, 210, 160, 610);
    Label name = fittedLabel(kLblName, 240, 45, cp1251("Имя")).seeThrough();
    label(name);
    addRowNumber(1, 70);
    addNameList(1, 65);
    Label born =
        fixedLabel(kLblDR, 490, 45, 100, 24, cp1251("Дата рождения")).seeThrough().centred();
    label(born);
    addBirthPicker(1, 65);
    addRowNumber(2, 95);
    addNameList(2, 90);
    addBirthPicker(2, 90);
    button(kButAdd, 235, 130, "Занести", "Добавить имя в список", [] {
        MainWindowRows r;
        ADDNAME(r);
    });
    spokenName(kButAdd, "Занести имя в список");
    button(kButDel, 355, 130, "Удалить", "Удалить имя из списка", [] {
        MainWindowRows r;
        DELNAME(r);
    });
    button(kButSovm, 475, 130, "Совместимость", "Расчет совместимости",
           [] { SOVMESTIM(viewRequest()); });
}

// The calculation date and the chart buttons.
void calculationDateGroup() {
    frame(kLblB2, 170, 210, 250, 610);
    Label dateLabel = fittedLabel(kLblDB, 300, 185, cp1251("Расчетная дата")).seeThrough();
    label(dateLabel);
    platform::DatePickerSpec date;
    date.name = kDateB;
    date.x = 400;
    date.y = 180;
    date.width = 120;
    date.height = 24;
    date.style = platform::DateStyle::Calendar;
    date.font = font("Arial", 12);
    date.tooltip = cp1251("Установка даты расчета");
    platform::addDatePicker(W, date);
    spokenName(date.name, "Расчетная дата");
    button(kButDay, 235, 220, "На день", "Построить биоритмы на день",
           [] { BIO(DayMonthMode::Day, viewRequest()); });
    button(kButMonth, 355, 220, "На месяц", "Построить биоритмы на месяц",
           [] { BIO(DayMonthMode::Month, viewRequest()); });
    button(kButYear, 475, 220, "На год", "Построить биоритмы на год",
           [] { BIOY(viewRequest()); });
}

// The periods and the image format.
void periodsGroup() {
    frame(kLblB3, 260, 210, 390, 610);
    Label periods = fixedLabel(kLblPB, 235, 270, 210, 20, cp1251("Значения периодов биоритмов"))
                        .seeThrough()
                        .centred();
    label(periods);
    for (Cycle c : kAllCycles) {  // each field after its label, in Tab order
        const int y = 290 + 30 * cycleIndex(c);
        periodLabel(kPeriodLabels[c], y + 5, kCycleTable[c].shortName);
        periodField(kPeriodFields[c], y, currentPeriods()[c],
                    std::string(kCycleTable[c].name) + " период");
    }
    Label format =
        fixedLabel(kLblF, 475, 270, 110, 20, cp1251("Формат файлов")).seeThrough().centred();
    label(format);
    platform::ComboSpec mime;
    mime.name = kCboMime;
    mime.x = 475;
    mime.y = 290;
    mime.width = 110;
    mime.listHeight = 150;
    mime.editable = false;
    mime.items = AMIMEITEM;
    mime.value = AMIMEITEM.empty() ? 0 : 1;
    mime.tooltip = cp1251("Формат выходного файла");
    platform::addComboBox(W, mime);
    spokenName(mime.name, "Формат файлов");
    button(kButStorePeriods, 475, 320, "Занести", "Сохранить введенные периоды биоритмов",
           [] { LSAVEP = true; });
    spokenName(kButStorePeriods, "Занести периоды");
    button(kButResetPeriods, 475, 349, "Сброс", "Установить периоды биоритмов по умолчанию",
           resetPeriods);
}

// The maker's page, red under the mouse.
void makerLink() {
    Label link = fittedLabel(kLblWWW, 450, 395, CWWW)
                     .inFont(font("Lucida Console", 8, false, true))
                     .colours(kLinkColour, ACLR[1]);
    link.tooltip = cp1251("Страница автора");
    link.onClick = [] { platform::openUrl(CWWW); };
    link.onMouseEnter = [] { platform::setProperty(W, kLblWWW, "FontColor", kRed); };
    link.onMouseLeave = [] { platform::setProperty(W, kLblWWW, "FontColor", kLinkColour); };
    label(link);
}

// The picture buttons take the picture buttons' style row, once every
// control stands: the close button first.
void pictureButtonStyles() {
    const std::string pictureStyle = std::to_string(static_cast<int>(ButtonStyleCode::PictureButton));
    platform::setProperty(W, kBtnClose, "Cargo", pictureStyle);
    platform::setProperty(W, kBtnHelp, "Cargo", pictureStyle);
}

} // namespace

void defineMainWindow() {
    listWrittenAtEnd = false;
    defineWindowItself();
    pictureButtons();
    leftPanel();
    programHeading();
    personsGroup();
    calculationDateGroup();
    periodsGroup();
    makerLink();
    pictureButtonStyles();
}

void fillNameLists() {
    showInNameLists(ANAMEDATE);
    platform::setProperty(W, kCboName1, "Value", 1);
    platform::setProperty(W, kCboName2, "Value", 1);
    if (!ANAMEDATE.empty() && !ANAMEDATE.front().birth.isEmpty()) {
        platform::setDate(W, kDateDR1, calendarDate(ANAMEDATE.front().birth));
        platform::setDate(W, kDateDR2, calendarDate(ANAMEDATE.front().birth));
    }
}

int showMainWindow() {
    platform::centreWindow(W);
    return platform::runMainWindow(W);
}

ViewRequest viewRequest() {
    ViewRequest r;
    r.CNAME1 = trim(platform::getString(W, kCboName1, "DisplayValue"));
    r.CNAME2 = trim(platform::getString(W, kCboName2, "DisplayValue"));
    r.BDATE1 = dateOf(platform::getDate(W, kDateDR1));
    r.BDATE2 = dateOf(platform::getDate(W, kDateDR2));
    r.DATEBIO = dateOf(platform::getDate(W, kDateB));
    r.periods = periodFields();
    r.mainX = platform::getInt(W, "Col");
    r.mainY = platform::getInt(W, "Row");
    r.mimeIndex = platform::getInt(W, kCboMime, "Value");
    ViewTexts& t = r.texts;
    t.CNAMEAPP = CNAMEAPP;
    t.CVER = CVER;
    t.CHINT = CHINT;
    t.AMS = AMS;
    t.ADAY = ADAY;
    t.darkColours = darkCycleColours;
    t.lightColours = lightCycleColours;
    t.PATHBIO = PATHBIO;
    t.AMIMETYPE = AMIMETYPE;
    t.AMIMEITEM = AMIMEITEM;
    r.tell = [](const std::string& message) {
        MSGMY(CNAMEAPP, message, std::nullopt, MsgStyle::FrameOnly);
    };
    return r;
}

// ---- The persons operations on the real rows ---------------------------------

std::string MainWindowRows::editText(int row) {
    return platform::getString(W, nameList(row), "DisplayValue");
}

int MainWindowRows::entryNumber(int row) {
    return platform::getInt(W, nameList(row), "Value");
}

void MainWindowRows::setEntryNumber(int row, int k) {
    platform::setProperty(W, nameList(row), "Value", k);
}

Date MainWindowRows::pickerDate(int row) {
    return dateOf(platform::getDate(W, birthPicker(row)));
}

void MainWindowRows::setPickerDate(int row, const Date& date) {
    if (!date.isEmpty()) platform::setDate(W, birthPicker(row), calendarDate(date));
}

// The two name lists share their entries: what one gets, both show.
void MainWindowRows::appendName(const std::string& name) {
    platform::addComboItem(W, kCboName1, name);
}

void MainWindowRows::removeName(int k) { platform::removeComboItem(W, kCboName1, k); }

static_assert(static_cast<int>(MsgResult::FirstButton) == PersonRows::kYes,
              "the box's \"Да\" is the persons' yes");

int MainWindowRows::ask(const std::string& text) {
    return static_cast<int>(MSGMY(CNAMEAPP, text,
                                  std::vector<std::string>{cp1251("Да"), cp1251("Нет")},
                                  MsgStyle::FrameOnly));
}

} // namespace qvkt
