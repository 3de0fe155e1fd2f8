#pragma once
// Title and footer bars built on a screen's panels.
#include <QString>

class QDate;
class QWidget;
class TMDCore;

namespace Untfuncoes {

// The full-screen title bar: terminal, cash date (or "NÃO ABERTO") and opening, the sale type
// (TTipoVenda value), the operator, the clock (lblHora, "hh:mm") and the asked buttons. Its close
// button closes the form holding the bar with a cancel result. The help flag is accepted only.
void CriarBarraTitulo(QWidget *Panel, int TipoVenda, bool Fechar, bool Minimizar, bool Ajuda);
// Shows again the cash status and the operator of the current module on a bar built by
// CriarBarraTitulo (after a screen changed them, after a change of user).
void AtualizarBarraTitulo(QWidget *Panel);
// The simple title bar of keyboard screens: the title and an optional close button.
void CriarBarraTituloSimples(QWidget *Panel, bool Fechar, const QString &Titulo, bool Ajuda);
// The footer: the product's mark, name and version, the "Menu Fiscal" button (btnMenuFiscal)
// and the waiter-results button (btnExibResuGarco) when asked.
void CriarBarraRodape(QWidget *Panel, bool MenuFiscal, bool ResultadosGarcom);
// Hides the panel's own "btnMenuFiscal" unless this terminal offers the fiscal menu
// (MenuFiscalDisponivel: gb_ExibMenuFisc); a panel without that button is left as it is. The
// screens whose rules hide the footer's button call it on their footer when they are shown.
void ExibirMenuFiscal(QWidget *Painel);
// Frees what the bars built on the panels (either may be null).
void DestruirBarraTituloRodape(QWidget *PanelTitulo, QWidget *PanelRodape);

// The name of a sale type for titles ("Balcão", "Delivery", ...).
QString NomeTipoVenda(int TipoVenda);
// The program's version as the footer shows it.
QString VersaoSistema();
// The version of the fiscal-software rules as the main menu's footer shows it (lblMendroVersao):
// the number's text, with ".0" added when it is a single character (2 gives "2.0").
QString TextoVersaoPAF(double Versao);
// Writes that text into the main menu's footer label lblMendroVersao, wherever the main menu is
// open (after a table update reloaded the settings). Nothing happens when no menu is open.
void AtualizarVersaoMenuPrincipal(double Versao);
// The terminal's store as the login and the main menu show it: its trade name, or "Loja <n>".
QString NomeLoja(const TMDCore &md);
// A date written out, e.g. "sexta-feira, 4 de julho de 2025".
QString DataPorExtenso(const QDate &Data);

} // namespace Untfuncoes
