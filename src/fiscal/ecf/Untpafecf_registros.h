#pragma once
// The legal registers of the fiscal printer's documents: ECFR06 (documents other than a fiscal
// coupon) and ECFR07 (payment means of each coupon), and the count of Z reductions not yet sent.
#include "fiscal/ecf/drivers/DriverAmbiente.h"

#include <QString>
#include <memory>

namespace Untpafecf {

// Opens a row for a document just issued; COO and GNF are read from the printer when empty.
// False, with nothing recorded, when a needed printer reading or the INSERT fails.
[[nodiscard]] bool RegistrarECFR06(int Modelo, const QString &Tipo, const QString &COO, const QString &GNF);
// Finishes the row of the store, this printer's serial and the COO; an empty date or time takes
// the opening one. False when no such row exists.
[[nodiscard]] bool FinalizarECFR06(int Modelo, const QString &COO, const QString &Data, const QString &Hora);
// Finishes every row of this printer still open (start of the main menu); all or none.
[[nodiscard]] bool FinalizarECFR06Abertos(int Modelo);
// One payment means of a coupon; COO, CCF and GNF read from the printer when empty.
// False, with nothing recorded, when a needed printer reading or the INSERT fails.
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
// Marks the payment means of a cancelled coupon refunded; false when the UPDATE failed.
[[nodiscard]] bool CancelarECFR07(int NumeroECF, const QString &COO, quint8 Transacao, quint8 ComponenteTransacao);

// Z reductions of this terminal's printer not yet sent to the tax authority, and the warning
// text; true when some are pending and CFG_ARQREDZBLOQSIST is "S".
[[nodiscard]] bool ReducaoZPendenteEnvio(int &Quantidade, QString &Mensagem);

// The digest of the legal file list printed on fiscal documents after "MD-5:".
QString ObterMD5RELACAOTXT();

} // namespace Untpafecf
