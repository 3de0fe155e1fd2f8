#pragma once
// The rule every operation that drives a device and then stores rows follows (the cash opening
// and its fund's supply, withdrawal, reduction, closing, cancellation, the sale steps):
//
//   1. the intent goes to the operation journal, with the device's counters read just before
//      (COO, GNF) and the documents it is about to print, BEFORE the device is driven;
//      when the journal cannot be written, the device is not driven;
//   2. the device is driven;
//   3. the rows are stored in one transaction;
//   4. the journal is cleared after the commit.
//
// At the next start the recovery reads the counters again through the device's facade: the
// difference says which of the journalled documents were printed; it prints only the ones that
// were not (never one twice), stores what the device did when the rows are missing, clears the
// journal and releases the operation's lock files.
#include "core/journal/Untmd_journal.h"

#include <QDate>
#include <QStringList>
#include <functional>

class TMDCore;
class TMDJournal;

namespace RecuperacaoJournal {

// The printer's counters read through its facade: COO, GNF (the non-fiscal documents) and the
// day's gross sale. An empty value is one the printer could not tell; only the COO is required.
struct Contadores
{
    QString COO;
    QString GNF;
    QString VendaBruta;
};

} // namespace RecuperacaoJournal

class OperacaoJournal
{
public:
    // Etapa: the operation's stage number in the journal (a sale's steps use 1 to 11).
    OperacaoJournal(TMDJournal &journal, int Etapa, int LOJ_CODIGO, const QDate &CAI_DATA);
    // The same, on a whole module's journal.
    OperacaoJournal(TMDCore &modulo, int Etapa, int LOJ_CODIGO, const QDate &CAI_DATA);

    // A value the recovery needs to redo the stores (names are plain identifiers).
    void definir(const QString &nome, const QString &valor);
    // The printer's COO and GNF before the first document and the documents in printing order.
    void documentos(const QString &COO, const QString &GNF, const QStringList &Documentos);
    // The same with the day's gross sale, which a non-fiscal document never moves.
    void documentos(const RecuperacaoJournal::Contadores &Antes, const QStringList &Documentos);
    // The legal record (ECFR06 denomination) the facade writes for a document once printed; the
    // recovery writes it when the crash came between the printing and the record.
    void registro(const QString &Documento, const QString &Tipo);

    // Writes the intent; false (told and logged by the journal) means the device must not be driven.
    [[nodiscard]] bool registrar();
    // Clears the journal once the rows are committed.
    void concluir();

    const Untmd::tDadosControleOperacao &dados() const { return m_dados; }

private:
    TMDJournal &m_journal;
    Untmd::tDadosControleOperacao m_dados;
};

namespace RecuperacaoJournal {

// What the recovery found the device did, from the journal and the COO the device gives now.
struct Situacao
{
    QStringList impressos;  // the journalled documents the device printed (since the intent)
    QStringList coos;       // the COO of each of them, in the same order
    QStringList agora;      // those of them printed since the journal was last written
    QStringList faltam;     // the ones it did not print, in order
};
// Each document takes one COO; a COO that went back or jumped past the documents is not this
// operation's (false: the recovery must not guess).
[[nodiscard]] bool Comparar(const Untmd::tDadosControleOperacao &Dados, const QString &COOAgora, Situacao &Resultado);
// The same, and the other counters must fit too, where both the journal and the printer tell
// them: every document but the X reading takes one GNF (the X reading may or may not), and the
// day's gross sale does not move (a coupon sold since means the COO moved for someone else).
[[nodiscard]] bool Comparar(const Untmd::tDadosControleOperacao &Dados, const Contadores &Agora, Situacao &Resultado);
// The legal record journalled for a document; empty when it takes none.
QString Registro(const Untmd::tDadosControleOperacao &Dados, const QString &Documento);
// The journal after `impressos` more were printed at COO `COOAgora`: the rest stays to be printed.
void Avancar(Untmd::tDadosControleOperacao &Dados, const QString &COOAgora, const QString &GNFAgora,
             const QStringList &Impressos);

} // namespace RecuperacaoJournal

// Named points of the operations above where a crash is worth testing. Nothing happens unless a
// test installed a handler (it ends the process there, as a power cut would).
namespace PontoQueda {

void Marcar(const char *Nome);
void Instalar(std::function<void(const char *)> Manipulador);

} // namespace PontoQueda
