#pragma once
// The cash server of the tab cards: the database of the cash terminal where the customers pay,
// which the card terminals of a store that works in that mode (CFG_CARTRABSERVIDORCAIXA "S") feed
// with their card sales and their catalogue.
//
// Its database is the file or "host:path" that Mendro.Ini names (ServidorCaixa), else the host the
// setting CFG_CARENDSERVIDORCAIXA names with the cash terminal's fixed data path; a setting that
// holds a whole database name (a path) is taken as it is, so one machine may hold both databases.
// The connection is opened on first need and kept; each check first asks whether the host
// answers. All work runs on the cash server's components 1 (main), 3 (short, committed at once)
// and 5 (row locks).
#include <QDate>
#include <QString>

class TMDCore;

namespace ServidorCaixa {

// The cash terminal's database on its host, in the host:path form.
inline const QString kCaminhoBanco = QStringLiteral(":\\RadezuZir\\Dados\\Mendro.fdb");

// The database name the setting stands for: a host gives host + kCaminhoBanco; a value with a
// path separator is a database name already.
QString BancoDoEndereco(const QString &endereco);

// The cash server's database is connected and its host answers (nothing shown).
[[nodiscard]] bool VerificarConectarServidorCaixa();
// The other side is a cash terminal: its own CFG_CARTRABSERVIDORCAIXA exists and is not "S".
// Refused with a message when asked.
[[nodiscard]] bool ValidarServidorCaixa(bool ExibirMensagem);
// The cash register open there on this terminal's cash date, or on the date given (the highest
// opening wins).
[[nodiscard]] bool VerificarObterPDVAbertoServidorCaixa(int &PDV, int &Abertura, const QDate &Data = {});
// This terminal's cash date is the cash server's earliest or latest open day.
[[nodiscard]] bool CompararDataServidorCaixa();

// The terminal's code prefix on the cash server (the store's franchise code; below 1000 it is
// raised by 1000); empty when the store has none.
QString FrqProduto();
// The cash server's code of a terminal code: the prefix's digits followed by the code's. False
// when the prefix is empty or the joined code does not fit a product code.
[[nodiscard]] bool CodigoServidor(const QString &prefixo, qint64 codigo, qint64 &saida);

// The catalogue copy, when the store's flag CFG_SCXPRODUTOSINCRONIZADO is exactly "N" (true at
// once otherwise).
[[nodiscard]] bool VerificarSincronizarProdutosServidorCaixa();
// Copies the terminal's product groups, products, per-store product settings and price levels to
// the cash server under the terminal's prefix, all in one transaction there, and deactivates the
// groups and products of this prefix the terminal no longer has; the flag is then "S". False,
// with nothing written there, when anything failed.
[[nodiscard]] bool SincronizarProdutosServidorCaixa();
// After a catalogue screen closes on a card terminal of a cash server: the copy when it is due.
// Its outcome is the copy's own messages; the screen that was closed goes on either way.
void SincronizarAposCadastro();

} // namespace ServidorCaixa
