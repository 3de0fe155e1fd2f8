#pragma once
// Screen services of the shell: the dimmed backdrop, fitting forms to the display, repainting,
// gradients, dragging borderless windows and the small field helpers.
#include <QChar>
#include <QColor>
#include <QList>
#include <QSizeF>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QFont;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPixmap;
class QWidget;

namespace Untfuncoes {

// A new full-screen layer behind the next modal screen, showing the screen dimmed; it is opaque,
// so it dims without a compositing window manager. Each close removes the newest one. Layers are
// named "AlphaBlend1", "AlphaBlend2"...
void CriarTelaAlphaBlend();
void FecharTelaAlphaBlend();
int ProfundidadeAlphaBlend();

// Pairs CriarTelaAlphaBlend/FecharTelaAlphaBlend with a scope.
class TelaAlphaBlend
{
public:
    TelaAlphaBlend() { CriarTelaAlphaBlend(); }
    ~TelaAlphaBlend() { FecharTelaAlphaBlend(); }
    TelaAlphaBlend(const TelaAlphaBlend &) = delete;
    TelaAlphaBlend &operator=(const TelaAlphaBlend &) = delete;
};

// The rules every dialog of the program follows, installed once at start:
// - a dialog without a position of its own gets one when it shows, centred on its parent (on the
//   screen when it has none) and inside the screen, and the toolkit's idea of where it shows is
//   confirmed with the window system when it first shows, so its lists drop down under their
//   fields and boxes centred on it open on it;
// - it opens borderless, as the program draws it, never framed by the window manager, and a modal
//   one opens over the dimmed backdrop (a new one when its opener put none up for it);
// - when it closes, the keyboard goes back to the widget that had it when the dialog opened (its
//   window activated again), so a keyboard-only operator goes on where he was;
// - a modal dialog that opens while the work that raised it blocked the operator's keyboard and
//   mouse sets the block aside, so its answer can be given; the block comes back when it closes,
//   unless the work lifted it meanwhile.
void FixarPosicaoJanelas();

// The window a new dialog belongs to: the active window, or the modal screen on top, or the
// program's topmost window; never a backdrop or a box that shows without waiting (which closes by
// itself). Null when the program shows no window.
QWidget *JanelaAtiva();

// At a display narrower than 1024 pixels scales the form and its fonts to fit; otherwise keeps
// the design size. Forms are designed for 1024x768.
void Resolucao(QWidget *Form);
// The factor Resolucao would apply for a display this wide.
double FatorResolucao(int larguraTela);

// Repaints the open screens and lets pending events run.
void AtualizarTela();
// While it lives the program's windows are minimised (for another program that takes the
// operator, as the card management program does); the message box stays up. When it goes they
// are shown again as they were, the one that was active brought to the front.
class ProgramaMinimizado
{
public:
    ProgramaMinimizado();
    ~ProgramaMinimizado();
    ProgramaMinimizado(const ProgramaMinimizado &) = delete;
    ProgramaMinimizado &operator=(const ProgramaMinimizado &) = delete;

private:
    struct Estado;
    std::unique_ptr<Estado> m_estado;
};
void AtualizarTelaMensagem();

enum class EstiloGradiente { Vertical, Horizontal };
// Paints a two-colour gradient over the whole picture.
void PaintGradient(QPixmap &Imagem, const QColor &Cor1, const QColor &Cor2,
                   EstiloGradiente Estilo = EstiloGradiente::Vertical);

// Dragging Alca (a title label or picture) with the left button moves the window Form.
void MovimentaObject(QWidget *Alca, QWidget *Form);

// Enter on a button presses it, as Space and a click do; elsewhere Enter moves the focus to the
// form's next control. True when the key was Enter (consumed).
bool TeclaEnter(QWidget *Form, QKeyEvent *Key);
void TeclaEnter(QWidget *Form, int &Key);
// Presses the push button that has the keyboard focus in the form's window (not a toggle, and
// only when visible and enabled); false when the focus is elsewhere.
bool PressionarBotaoFocado(QWidget *Form);

// 'E' (entering) paints the field in the focus colour; any other letter restores it.
void MudaCor(QWidget *Controle, QChar Estado);
// "S" when ticked, otherwise "N".
QString ValorCheck(const QCheckBox *Check);
int WidthText(const QString &Texto, const QFont &Fonte);
// The text fits the area in that font, broken at blanks (no word wider than the area).
bool TextoCabe(const QFont &Fonte, const QString &Texto, const QSizeF &Area);
// The largest size of the font, down to Menor times its own, at which the text fits the area
// broken at blanks; the smallest one tried when none does. A caption is made smaller, never cut.
QFont FonteQueCabe(const QFont &Fonte, const QString &Texto, const QSizeF &Area, qreal Menor = 0.5);
void ExibListFontWind(QComboBox *Combo);
// The fixed companion of a palette colour (black gives grey, white silver, red dark red).
QColor SetColorSuggestion(const QColor &CorAtual, const QColor &Cor);

// A label on a painted background: the program's font at Pontos, bold or not, in Cor.
QLabel *CriarRotulo(QWidget *Pai, const QString &Texto, int Pontos, bool Negrito, const QColor &Cor);
// Whatever is typed in the edit shows in upper case (user names).
void Maiusculas(QLineEdit *Edit);

// Rounds the control's corners with the radius (a mask; repeat after a resize).
void MakeRounded(QWidget *Controle, int Raio);
// Sets the font family of the controls.
void AlteFontComponents(const QString &Fonte, const QList<QWidget *> &Controles);

} // namespace Untfuncoes
