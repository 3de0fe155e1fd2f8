#pragma once
// Creates a data folder for a store: the two INI files pointing at embedded databases in that
// folder, the store and log databases built from the schema, and the demo store's rows.
// Whatever already exists is left as it is.
#include <QString>
#include <QStringList>

namespace DemoSetup {

// Returns false with the reason in erro; relatorio lists what was created.
bool criar(const QString &pasta, QStringList &relatorio, QString &erro);

// The demo terminal's counter sale on the keyboard screens (true) or on the touch screens (false),
// in a folder already prepared. Returns false with the reason in erro.
bool definirBalcaoTeclado(const QString &pasta, bool teclado, QString &erro);

// The demo terminal's table sale on the keyboard table screen (true) or on the touch table screen
// (false, as the demo starts), in a folder already prepared. False with the reason in erro.
bool definirMesaTeclado(const QString &pasta, bool teclado, QString &erro);
// Terminal 1 sells tab cards on the keyboard card screen (teclado) or on the touch card menu.
bool definirCartaoTeclado(const QString &pasta, bool teclado, QString &erro);

// The store's touch sale layout (CFG_LAYOUTVENDA): 0 categories in a strip on top, 1 in a column,
// 2 alternating with the products; in a folder already prepared. False with the reason in erro.
bool definirLayoutVenda(const QString &pasta, int layout, QString &erro);

// The counter sale asks the consumer's identification at the start of each sale (CFG_BALIDENTCLIAUTO
// "S" with the document asked at the coupon's opening, CFG_MOMESOLIDOCUFISCCLI "A"), or no longer
// asks it; in a folder already prepared. False with the reason in erro.
bool definirIdentificacaoConsumidor(const QString &pasta, bool identificar, QString &erro);

// The demo terminal prints on the simulated printer of that model code (1 and 3 Daruma, 2
// Bematech, 4 Bematech restaurant, 6 Dataregis, 7 Sweda, 8 Elgin, 9 Epson), its payment names
// programmed there, in a folder already prepared. Returns false with the reason in erro.
bool definirImpressora(const QString &pasta, int modelo, QStringList &relatorio, QString &erro);

// The demo terminal as a waiter terminal (a touch one): on tables (Mesa), on tab cards (Cartao),
// or back to a sale terminal (Nenhum); with the waiter terminal's conference, transfer and card
// conference buttons on. Its cash register must be open first (it has no main menu). In a folder
// already prepared; false with the reason in erro.
// The legal rules version of the demo's fiscal mode ("5.3": the fiscal menu on F12).
bool definirVersaoPAF(const QString &pasta, const QString &versao, QString &erro);

enum class TerminalGarcom { Nenhum, Mesa, Cartao };
bool definirTerminalGarcom(const QString &pasta, TerminalGarcom tipo, QString &erro);

}
