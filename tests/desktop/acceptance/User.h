#pragma once

// What a user has of the client: the windows on the screen, the items drawn
// in them (found by their visible text, accessible name or object name), a
// mouse and a keyboard. Scenarios of the acceptance suite use only this, so
// that each reads as the user's steps.
//
// Every lookup waits until what it looks for is drawn; one that times out
// throws NotShown, which ends the scenario with the reason (GoogleTest
// reports the exception as the failure).

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <stdexcept>

class QObject;
class QQuickWindow;
class QWindow;

namespace acceptance {

using namespace std::chrono_literals;

// What a user waits for at most before giving up (two loaded cores).
constexpr std::chrono::milliseconds Patience = 30s;

class NotShown : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An item a scenario holds on to: the program may delete what it drew (a
// dialog's document unloads as it closes), and then this is null.
using Item = QPointer<QQuickItem>;

// ---- walking what is drawn -------------------------------------------------

enum class Visit { Descend, Found, Skip };

// Each object under root once, depth first, visual children before the
// others. An item is both a visual child and a QObject child of its parent:
// following both links without remembering where the walk has been visits a
// deep item tree (a names table's cells) exponentially often.
QObject* walk(QObject* root, const std::function<Visit(QObject*)>& visit);

// An item by object name in any of the program's windows, shown or not.
QQuickItem* findItem(const QString& objectName);
// The first item of that name that is visible, in any visible window.
QQuickItem* findVisibleItem(const QString& objectName);

// ---- what a user reads -----------------------------------------------------

// The text an item shows: its text (upper case where its font draws it so),
// a text field's placeholder while it is empty; "" for an item without text.
QString shownText(QQuickItem* item);
// The accessible name a screen reader reads for it.
QString accessibleName(QQuickItem* item);

// Why the item is not what a user sees, "" when it is: it and every ancestor
// visible, effective opacity above 0, a size, its window on screen, the part
// left by clipping ancestors not empty and inside the window, and inside
// `within` when given.
QString whyNotShown(QQuickItem* item, QQuickItem* within = nullptr);
// The part of the item that is drawn, in its window's coordinates: its
// rectangle cut by every clipping ancestor.
QRectF shownRect(QQuickItem* item);
// The colour most of the item's drawn part has in `picture` (of its window),
// leaving out colours near `besides` when that is given (a text's own);
// invalid when none is left.
QColor commonestColour(QQuickItem* item, const QImage& picture, const QColor& besides = QColor());

// ---- finding what is drawn -------------------------------------------------

// The shown item whose text, accessible name or object name is `text`,
// inside `within` (or in any window), once it is drawn. Of an item and its
// descendants that match alike (a button and its label) the outer one is
// taken; two separate shown matches are ambiguous and throw.
Item shown(const QString& text, QQuickItem* within = nullptr, std::chrono::milliseconds timeout = Patience);
// Of several shown matches (a name in every column of a table) the first in
// reading order: top to bottom, left to right.
Item firstShown(const QString& text, QQuickItem* within = nullptr, std::chrono::milliseconds timeout = Patience);
// The shown button with that text: of the matches, the one that takes
// clicks (a Qt Quick button, or an item with a mouse area of its own or in
// the item around its label), where a label or title says the same.
Item button(const QString& text, QQuickItem* within = nullptr, std::chrono::milliseconds timeout = Patience);
// Every shown match right now, outer ones only; no waiting.
QList<QQuickItem*> allShown(const QString& text, QQuickItem* within = nullptr);
// Waits until nothing with that text is shown there.
void gone(const QString& text, QQuickItem* within = nullptr, std::chrono::milliseconds timeout = Patience);
// Waits until the item (a dialog, a dock) is no longer shown or deleted.
void gone(QQuickItem* item, std::chrono::milliseconds timeout = Patience);

// A dock by the title its title bar (or tab) shows, once it is drawn: the
// dock's whole rectangle, whose content lies inside it.
Item dock(const QString& title, std::chrono::milliseconds timeout = Patience);
// The dock group around a dock (its title bar or tabs, its buttons), null
// for none.
QQuickItem* dockGroupOf(QQuickItem* dock);
// A dialog (a popup over a window, or a window of its own) by the title it
// shows, once it is on screen.
Item dialog(const QString& title, std::chrono::milliseconds timeout = Patience);
// The dialog that holds an item: the popup around it, or its window.
Item dialogAround(QQuickItem* item);
// The main window's header (tool bar, status strip).
Item header();
QQuickWindow* mainWindow();
// Once connected: the PL, IFB, IFB SL and SL editors opened from the header
// beside port 1's docked keypanel editor, which they squeeze; its dock.
Item keypanelEditorBesideTheListEditors();

// ---- the mouse and the keyboard --------------------------------------------

// At the centre of the item's drawn part, or at `at` in the item's own
// coordinates, once its window has drawn the frame that places it. A click
// into a window that is not the active one activates it first, as the window
// manager does for a user's click. A disabled item (drawn dimmed, deaf to the
// mouse) throws.
void click(QQuickItem* item, QPointF at = QPointF(-1, -1), Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void doubleClick(QQuickItem* item, QPointF at = QPointF(-1, -1));
void rightClick(QQuickItem* item, QPointF at = QPointF(-1, -1));
// Where the pointer goes on an enabled item, as above: taken apart from the
// click, so that a wait timed from the click leaves out that frame.
struct Aim {
    QQuickWindow* window = nullptr;
    QPoint point;
};
Aim aim(QQuickItem* item, QPointF at = QPointF(-1, -1));
void click(const Aim& target, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void doubleClick(const Aim& target);
// Press on `from`, move in steps past the drag threshold to `to`, release;
// the modifiers are held on the press and the release (Ctrl: a copy).
void drag(QQuickItem* from, QQuickItem* to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Moves the pointer over the item (tool tips, hover highlights).
void hover(QQuickItem* item);
// Turns the mouse wheel over the item's centre by whole notches: positive
// towards the user (the content moves up, as to read on), negative away.
void wheel(QQuickItem* item, int notches);
// Types into the window that has the keyboard focus.
void type(const QString& text);
void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Right arrow from key to key of a keypanel editor until `target` has the
// keyboard, `steps` at most.
void arrowRightTo(QQuickItem* target, int steps);
// The window that gets the keys, waited for.
QWindow* focusWindow();
// The main menu's Intercom Configuration entry `entry`, by the mouse.
void openConfigurationEntry(const QString& entry);

// ---- the keyboard's place ----------------------------------------------------

// The item that has the keyboard in the window that gets the keys.
QQuickItem* keyboardItem();
// Until `item` (or an item inside it) has the keyboard and the user can see
// where: a focus mark is drawn on it (a text field shows its own caret and
// frame instead). Throws NotShown saying where the keyboard is.
void expectKeyboardOn(QQuickItem* item);
// A focus mark is drawn around the item (a table's cell that takes the keys
// of the table it is in).
bool focusMarkedAround(QQuickItem* item);
// Tab (Backtab when `backwards`) pressed one at a time until `item` has the
// keyboard, `steps` presses at most; throws NotShown with the stops passed.
void tabTo(QQuickItem* item, int steps = 40, bool backwards = false);

// Runs the program until the condition on what is drawn holds; false when
// the time ran out. Never a fixed sleep.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = Patience);

// The item once it has stayed in place for 1.5 s: a page that grows rows as
// answers arrive one after another moves what is below them, and a user
// waits for it to stop before clicking.
Item whenStill(QQuickItem* item);
// A port's do-not-interrupt box in the Properties dock, once the page has
// stopped moving as the port's answers arrive.
Item doNotInterruptBox(QQuickItem* properties);
// A pending-change dot (or mark) drawn inside the item.
bool marked(QQuickItem* within);

// Until every shown window has drawn a frame with what was asked of it
// (layouts are placed before a frame is drawn). The checks below do this
// first, so that they see what the user sees.
void settle();

// ---- start states, reached as a user reaches them ----------------------------

// The header's connect button and the available intercoms' "Enter IP
// address manually": the Connect To Intercom dialog.
Item connectDialog();
// The header's connect button, the available intercoms' "Enter IP address
// manually", "DNS" and the name typed: the Connect To Intercom dialog, its
// Connect button left for the caller to click.
Item connectDialogWith(const QString& name);
// After that Connect: until the header shows the intercom online and the
// success dialog has closed itself and handed the keyboard back to the main
// window.
void waitConnected();
// The header's intercom field, Disconnect in the INTERCOM INFO dialog: until
// the header offers CONNECT again.
void disconnectIntercom();

// ---- outside the program ---------------------------------------------------

// The user's own spreadsheet program, as far as the scenarios need one: in a
// workbook, every cell that holds exactly `from` holds `to` (Python's zip
// module over the workbook's XML). False when it could not be done.
bool replaceInWorkbook(const QString& path, const QString& from, const QString& to);

// ---- what a scenario checks ------------------------------------------------

// The item is what a user sees (whyNotShown), inside `within` when given.
void expectShown(QQuickItem* item, QQuickItem* within = nullptr);
// Their drawn parts do not overlap.
void expectSideBySide(QQuickItem* a, QQuickItem* b);
// A dialog with that title is shown and lies inside the screen.
void expectDialogOnScreen(const QString& title);
// The screen shows the window's own picture where the window lies: no other
// window is stacked over it (compared with what it draws, not its state).
bool uncovered(QQuickWindow* window);
// No two shown texts inside `within` are drawn over each other once the
// frames of a relayout have passed (2 s at most); a tool tip that the resting
// pointer opened lies over the texts under it by design.
void expectNoTextOverlap(QQuickItem* within);
// The pairs of texts drawn over each other inside `within`, described.
QStringList textOverlaps(QQuickItem* within);
// The texts of the shown items inside `within`, in reading order (top to
// bottom, left to right), for checks and failure messages.
// Nothing when the frames it waits for delete `within`.
QStringList shownTexts(QQuickItem* within);

// True when the screen shows, in `local` (window coordinates), what the
// window itself draws there, compared in cells x cells coarse cells.
bool seenAsDrawn(QQuickWindow* window, const QRect& local, int cells);

// A short description of an item for failure messages.
QString describe(QQuickItem* item);
// A rectangle as "(x,y wxh)", for failure messages.
QString rectText(const QRectF& r);

// The entry `text` of the list a drop-down opened under `opener`: of the
// shown matches below it in its column that take clicks and are drawn in a
// popup of their own (not the neighbouring rows' texts), the nearest.
Item entryUnder(QQuickItem* opener, const QString& text);

// The main menu's Intercom Configuration entry `entry`: the dialog it opens,
// titled `title`, once it lies on the screen.
Item configurationWindow(const QString& entry, const QString& title);
// The same by the keyboard alone: Alt opens the main menu, Down and Right
// reach the entry, Return chooses it.
Item configurationWindowByKeys(const QString& entry, const QString& title);
// The entry of the open menu (the innermost one) that the arrow keys rest
// on: lit, with the keyboard; "" for none.
QString litMenuEntry();
// Down until the open menu's lit entry is `entry`; throws NotShown when it
// never is.
void downToMenuEntry(const QString& entry, int most = 12);
// Alt opens the main menu; each entry of `path` is reached by Down, the
// ones before the last opened by Right, the last chosen by Return.
void chooseFromMainMenuByKeys(const QStringList& path);
// The intercom configuration dialog's party-line count box once it shows
// `from` (throws NotShown with what it shows when it never does), `to` typed
// over it and the box left with Tab, which sends it.
Item partyLineCountTyped(QQuickItem* configuration, const QString& from, const QString& to);
// Test in a configuration window: the results dialog titled `resultsTitle`
// once it lies on the screen and its result reads `verdict` (throws NotShown
// with the result it shows when it never does), left open for the caller.
Item testedAs(QQuickItem* window, const QString& resultsTitle, const QString& verdict);
// A configuration window's Apply, once it can be chosen, confirmed in the
// Warning before the intercom is reconfigured: until the window has closed.
void applyConfirmed(QQuickItem* window);
// The Warning before the intercom is reconfigured, taken by keys: its
// keyboard starts on Cancel, Tab reaches "Change Intercom Settings", Return
// takes it; until the warning has closed.
void changeSettingsByKeys();
// The intercom configuration dialog's size as its summary and frame rows show
// it for a single frame of `ports` ports, with no size change marked.
void expectSingleFrameSize(QQuickItem* configuration, int ports);

// Change Intercom Size in the intercom configuration dialog, the kind
// `kind` chosen and Next: the frame rows of the INTERCOM SIZE dialog.
Item sizeWizardFrames(QQuickItem* configuration, const QString& kind);

} // namespace acceptance
