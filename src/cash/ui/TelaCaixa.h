#pragma once
// Pieces shared by the keyboard and touch cash screens.
#include <QString>
#include <functional>
#include <vector>

class QDialog;
class QLineEdit;
class QTableWidget;
class QVBoxLayout;
class QWidget;
struct LancamentoCaixa;

namespace TelaCaixa {

// The simple title bar with the title, plus the clock (lblHora, "hh:mm") refreshed every 30 seconds.
void CriarBarraTituloRelogio(QWidget *Panel, const QString &Titulo);
// A touch screen's frame: object name, caption, and a borderless column that starts with the
// title bar with its clock; the screen adds the rest below.
QVBoxLayout *IniciarTelaTouch(QDialog *Tela, const QString &Nome, const QString &Legenda, const QString &Titulo);
// A touch screen's typed field: its caption in large letters and, under it, a tall edit of
// `Tamanho` characters that the screen's own keypad fills (the screen filters its keys).
QLineEdit *CriarCampoTouch(QDialog *Tela, QVBoxLayout *Coluna, const QString &Rotulo, const QString &Nome, int Tamanho);

// The look-up of the supplies ("SUP") or withdrawals ("SAN") of the current opening: Numero becomes
// 0; with no entry "Não há lançamento." and false, without showing anything. Otherwise Exibir
// shows the list and answers the chosen row (-1 for none); true with that row's number.
bool ConsultarLancamentos(const QString &Tipo, int &Numero,
                          const std::function<int(const std::vector<LancamentoCaixa> &)> &Exibir);
// Columns "Valor", "Histórico", "Cancelado?", "Nº controle", one row per entry, first row current.
void PreencherLancamentos(QTableWidget *Grade, const std::vector<LancamentoCaixa> &Lista);

} // namespace TelaCaixa
