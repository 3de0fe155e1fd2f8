#pragma once
// The store's registration: its CADLOJA row (identity, address, contact, accountant, taxation,
// data for abroad, head-office codes) and the technician of its electronic fiscal book file
// (CADLOJATECNICO), read, checked, written together in one transaction and deleted together.
// Widget-free: the screen fills a record by column name; refusals name the column to focus.
#include <QDate>
#include <QMap>
#include <QString>

class TMDCore;

namespace CadastroLoja {

// A store as the screen holds it: texts by column name (CADLOJA's LOJ_/CID_ columns and the
// technician's TEC_ columns); the three dates apart. Numbers are digits typed as text.
struct Loja
{
    int codigo = 0;
    QMap<QString, QString> campos;
    QDate timbradoInicio, timbradoFim;
    // A stamped-paper date typed but not a date: it counts as given, and the save refuses it
    // rather than store it as no date.
    bool timbradoInicioInvalido = false, timbradoFimInvalido = false;
    bool editandoFatura = false; // the next invoice number is being set
    QString ufCidade;            // state of the store's city when it was shown

    QString operator[](const QString &coluna) const { return campos.value(coluna).trimmed(); }
};

// The highest code plus one, never above 9999.
int ProximoCodigo(TMDCore &md);

// The store and its technician; false when the row is not there or could not be read.
[[nodiscard]] bool Ler(TMDCore &md, int codigo, Loja &l);

// "<name> <state>" of a city, empty when unknown.
QString NomeCidade(TMDCore &md, const QString &codigo, QString *uf = nullptr);
// The name of a foreign currency of the current store, empty when unknown.
QString NomeMoeda(TMDCore &md, const QString &codigo);

// The first check the store fails, in the fixed order of the save, with the column to focus.
struct Recusa
{
    QString mensagem;
    QString coluna;
    explicit operator bool() const { return !mensagem.isEmpty(); }
};
Recusa Validar(TMDCore &md, const Loja &l);
// The same checks in two halves: the screen asks about a zero address number between them.
Recusa ValidarAteNumero(TMDCore &md, const Loja &l);
Recusa ValidarDepoisDoNumero(TMDCore &md, const Loja &l);
// True when the address number's digits make zero (the operator is asked before the save).
bool NumeroZero(const Loja &l);

// Writes an insert (under the next free code when the typed one was taken meanwhile: `codigo`
// comes back with the code used) or an update, with the technician, in one transaction; then the
// audit row, the invoice counter and, when the city's state changed, `estadoMudou`. False when
// nothing was written (the database told why).
[[nodiscard]] bool Gravar(TMDCore &md, Loja &l, bool inclusao, bool *estadoMudou = nullptr);

// Deletes the technician and the store together; a store other rows still use is told
// (MensagemFK) and nothing is deleted. The module's own store codes fall to 0 when it was theirs.
[[nodiscard]] bool Excluir(TMDCore &md, int codigo, const QString &fantasia);

} // namespace CadastroLoja
