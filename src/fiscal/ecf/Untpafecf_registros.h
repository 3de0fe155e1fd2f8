#pragma once
// The legal registers of the fiscal printer's documents: ECFR06 (documents other than a fiscal
// coupon) and ECFR07 (payment means of each coupon), and the count of Z reductions not yet sent.
#include "fiscal/ecf/drivers/DriverAmbiente.h"

#include <QList>
#include <QMap>
#include <QString>
#include <memory>

struct tFinalizadores;

namespace Untpafecf {

// Opens a row for a document just issued; COO and GNF are read from the printer when empty.
// False, with nothing recorded, when a needed printer reading or the INSERT fails.
[[nodiscard]] bool RegistrarECFR06(int Modelo, const QString &Tipo, const QString &COO, const QString &GNF);
// Finishes the row of the store, this printer's serial and the COO; an empty date or time takes
// the opening one. False when no such row exists.
[[nodiscard]] bool FinalizarECFR06(int Modelo, const QString &COO, const QString &Data, const QString &Hora);
// Finishes every row of this printer still open (start of the main menu); all or none.
[[nodiscard]] bool FinalizarECFR06Abertos(int Modelo);
// One payment means of a coupon; COO, CCF and GNF read from the printer when empty, a failed
// reading leaving the value as given. False, with nothing recorded, when the INSERT fails.
[[nodiscard]] bool RegistrarECFR07(const DadosECFR07 &Pagamento);
// While one lives, the payment means a coupon's closing records (RegistrarECFR07) go into one
// transaction of their own, committed by concluir(): a closing's payments cost one commit and one
// look-up of the printer's letter, not one of each per payment. Left without concluir() (an
// exception on the way), what it wrote is rolled back. Only the outermost one of nested ones acts.
class LoteECFR07
{
public:
    LoteECFR07();
    ~LoteECFR07();
    LoteECFR07(const LoteECFR07 &) = delete;
    LoteECFR07 &operator=(const LoteECFR07 &) = delete;
    // Commits the payments recorded; false when one of them or the commit failed (said and
    // logged by the database layer).
    [[nodiscard]] bool concluir();

    struct Estado;

private:
    std::unique_ptr<Estado> m_estado;
    bool m_ativo = false;
};
// The payment means a coupon's closing hands the printer, as named values of the closing's journal
// (written before the printer is driven): what the drivers record for each payment the printer
// takes (serial, COO and CCF of the coupon, the payment's printer name, its position from 1, its
// amount). A process killed between the printer taking them and their commit leaves the printer
// with a coupon that has no payment records; the start-up recovery writes them from these.
QMap<QString, QString> PagamentosJournal(const QString &NumSerie, const QString &COO, const QString &CCF,
                                         const QList<tFinalizadores> &Finalizadores);
// The payment records named by a journal's values; empty when it names none.
QList<DadosECFR07> PagamentosDoJournal(const QMap<QString, QString> &Operacao);
// Writes those of the payments whose record (store, serial, COO, position) is not there yet, in one
// transaction; Escritos: how many were written. False when the reading or a writing failed
// (said and logged by the database layer; nothing written).
[[nodiscard]] bool RegistrarECFR07Faltantes(const QList<DadosECFR07> &Pagamentos, int &Escritos);
// Marks refunded the payment records of the coupon a journal's values name (store, serial and
// COO: the records' own key), with the caller's transaction mode and component; false when the
// UPDATE failed.
[[nodiscard]] bool EstornarPagamentosJournal(const QMap<QString, QString> &Operacao, quint8 Transacao, quint8 ComponenteTransacao);
// Marks the payment means of a cancelled coupon refunded; false when the UPDATE failed.
[[nodiscard]] bool CancelarECFR07(int NumeroECF, const QString &COO, quint8 Transacao, quint8 ComponenteTransacao);

// Z reductions of this terminal's printer not yet sent to the tax authority, and the warning
// text; true when some are pending and CFG_ARQREDZBLOQSIST is "S".
[[nodiscard]] bool ReducaoZPendenteEnvio(int &Quantidade, QString &Mensagem);

// The digest of the legal file list printed on fiscal documents after "MD-5:".
QString ObterMD5RELACAOTXT();

} // namespace Untpafecf
