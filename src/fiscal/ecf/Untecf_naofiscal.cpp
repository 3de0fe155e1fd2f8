// Documents without a sale on the fiscal printer: bound receipts, management reports, cash
// withdrawal and supply, day opening and unbound receipts, each with its legal record.
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_interno.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/Untpafecf_registros.h"

namespace Untecf {

using namespace interno;

// NumSerie and CCF play no part in the printing. The result is the driver's answer alone, so a
// counter that cannot be read afterwards does not make a printed receipt look failed.
bool AbrirCupomNFV(int Modelo, const QString &NumSerie, const QString &CCF, const QString &FormaPagto,
                   const QString &Valor, const QString &COO)
{
    Q_UNUSED(NumSerie); Q_UNUSED(CCF);
    const bool ok = chamar(Operacao::AbrirCupomNFV, Modelo, [&](DriverECF &d) { return d.AbrirCupomNFV(FormaPagto, Valor, COO); });
    if (ok) {
        QString gnf;
        // the voucher is printed: its record goes without the counter, and the log says so
        if (!NumeroGNF(Modelo, gnf))
            logPDV(QStringLiteral("ECF"), QStringLiteral("AbrirCupomNFV: GNF não lido."));
        registrarDocumento(Modelo, QStringLiteral("CC"), gnf);
    }
    return ok;
}

bool ImprimirTextoNF(int Modelo, const QString &Texto)
{
    // Asked once before the driver is called; the answer picks between the two text commands.
    const bool mesa = restaurante(Operacao::ImprimirTextoNF, Modelo);
    return chamar(Operacao::ImprimirTextoNF, Modelo,
                  [&](DriverECF &d) { return mesa ? d.ImprimirTextoNFMesa(Texto) : d.ImprimirTextoNF(Texto); });
}

namespace {

// Common close behind FuncFecharCupomNFV and FecharCupomNFV. VerificarStatus reaches the driver
// only on the ordinary close; the cancelling path does not use it.
bool fecharNFV(int Modelo, bool VerificarStatus)
{
    bool ok;
    const int ecf = MDIdentity->iECF;
    // on the Daruma printer an unbound receipt left open is cancelled instead
    if (FabricanteDoModelo(Modelo) == Fabricante::Daruma && ComprovanteNFNaoVinculadoAberto(ecf))
        ok = CancelaRecebimentoNaoFiscalMFD(ecf, QString(), QString(), QString());
    else
        ok = chamar(Operacao::FecharCupomNFV, Modelo, [&](DriverECF &d) { return d.FecharCupomNFV(VerificarStatus); });
    // A successful cancel counts as a close too, so the document is finalised on both paths and
    // left untouched on failure.
    if (ok)
        finalizarDocumento(Modelo);
    return ok;
}

} // namespace

bool FuncFecharCupomNFV(int Modelo, const QString &Tipo)
{
    Q_UNUSED(Tipo);
    return fecharNFV(Modelo, true);
}

// Closes without the status check and drops the outcome; a caller that must know whether the
// receipt closed uses FuncFecharCupomNFV.
void FecharCupomNFV(int Modelo, const QString &Tipo)
{
    Q_UNUSED(Tipo);
    fecharNFV(Modelo, false);
}

// RecebimentoNaoFiscal also comes here to clear an open receipt on model 9, with empty customer
// data, so a reversal made there leaves its own "NC" record.
bool EstornarCNFV(int Modelo, const QString &CPF_CNPJ, const QString &Nome, const QString &Endereco, bool Flag)
{
    const bool ok = chamar(Operacao::EstornarCNFV, Modelo,
                           [&](DriverECF &d) { return d.EstornarCNFV(CPF_CNPJ, Nome, Endereco, Flag); });
    if (ok)
        registrarDocumento(Modelo, QStringLiteral("NC"));
    return ok;
}

bool AbrirRelGerencial(int Modelo)
{
    TMDCore &m = ModuloAtual();
    bool ok;
    // The 4200 command needs all three conditions. The 9 is compared with ECF_MODELO from the
    // printer's data, not with the Modelo argument, which is only tested for its maker.
    if (EcfMarca(MDIdentity(m).iECF) == QLatin1String("B") && MDIdentity(m).dDadosECF.ECF_MODELO == 9 && EcfBematech(Modelo))
        ok = chamar(Operacao::AbrirRelGerencial, Modelo, [&](DriverECF &d) { return d.AbrirRelGerencial4200(); });
    else
        ok = chamar(Operacao::AbrirRelGerencial, Modelo, [&](DriverECF &d) { return d.AbrirRelGerencial(); });
    // The report is already open here: a record that cannot be written is passed to
    // registroNaoGravado and the result stays true.
    if (ok && !Untpafecf::RegistrarECFR06(Modelo, QStringLiteral("RG"), QString(), QString()))
        registroNaoGravado(Modelo, QStringLiteral("ECFR06"), QStringLiteral("RG"));
    return ok;
}

bool AbrirRelGerencialMFD(int Modelo, const QString &Relatorio, const QString &Tipo)
{
    // Model 4 opens the plain management report, so Relatorio is not used for it.
    const bool ok = chamar(Operacao::AbrirRelGerencialMFD, Modelo, [&](DriverECF &d) {
        return Modelo == 4 ? d.AbrirRelGerencial() : d.MFD_AbrirRelGerencial(Relatorio);
    });
    if (!Untpafecf::RegistrarECFR06(Modelo, Tipo, QString(), QString()))
        registroNaoGravado(Modelo, QStringLiteral("ECFR06"), Tipo);
    const GanchosECF &g = GanchosECF::instancia();
    // The hook is optional, so it is tested before the call. It runs only in homologation mode and
    // after the report has opened.
    if (ok && MDConfigFiscal->gb_SISTHMLG && g.atualizarEstPosicaoDiaAnt)
        g.atualizarEstPosicaoDiaAnt(MDIdentity->iLojaPadrao);
    return ok;
}

bool ImprTextoRelGerencial(int Modelo, const QString &Texto)
{
    return chamar(Operacao::ImprTextoRelGerencial, Modelo, [&](DriverECF &d) {
        // the Bematech library prints a report's lines through the receipt's command
        return EcfBematech(Modelo) ? d.ImprimirTextoNF(Texto) : d.ImprTextoRelGerencial(Texto);
    });
}

bool NumeroCER(int Modelo, const QString &Relatorio, QString &CER)
{
    // Emptied first so that a value left from an earlier call cannot pass for this answer.
    CER.clear();
    return chamar(Operacao::NumeroCER, Modelo, [&](DriverECF &d) { return d.NumeroCER(Relatorio, CER); });
}

namespace {

// The cash payment's name in the printer, for the makers whose supply or day opening names the
// means the money comes in (the others take none).
QString formaDinheiro(int Modelo, std::initializer_list<Fabricante> Fabricantes)
{
    // The list belongs to the caller, because the makers differ by operation: Daruma gets the cash
    // name in AberturaDoDia but an empty text in Suprimento.
    for (const Fabricante f : Fabricantes)
        if (FabricanteDoModelo(Modelo) == f)
            return TMDFiscal::FormaDinheiroNoEcf();
    return QString();
}

// Withdrawal and supply: the validated printer, an unbound receipt left open cancelled, the
// driver call, the legal record and the document's COO.
template <typename Chamada>
bool movimentoCaixa(Operacao op, int Modelo, QString &COO, Chamada chamada)
{
    if (!chamadaValidada(false, true, true, false))
        return false;
    TMDCore &m = ModuloAtual();
    // The cancel is tried only when a receipt is open. If it fails, the movement stops before its
    // own command is sent.
    if (ComprovanteNFNaoVinculadoAberto(MDIdentity(m).iECF) && !CancelarCupom(MDIdentity(m).iECF, true, QString(), false, true))
        return false;
    // Last point where the answer can be false. From here on the document exists, and a failure
    // reported later would invite the caller to move the cash twice.
    if (!chamar(op, Modelo, chamada))
        return false;
    registrarDocumento(Modelo, QStringLiteral("CN"));
    // the document is printed: an unread number leaves COO empty, and the log says so
    if (!NumeroCupom(Modelo, COO))
        logPDV(QStringLiteral("ECF"), QStringLiteral("COO do comprovante não lido."));
    return true;
}

} // namespace

bool Sangria(int Modelo, const QString &Valor, QString &COO)
{
    return movimentoCaixa(Operacao::Sangria, Modelo, COO, [&](DriverECF &d) { return d.Sangria(Valor); });
}

bool Suprimento(int Modelo, const QString &Valor, const QString &Texto, QString &COO)
{
    Q_UNUSED(Texto);
    // Cleared before the validation, so a refused supply leaves no old number behind.
    COO.clear();
    return movimentoCaixa(Operacao::Suprimento, Modelo, COO, [&](DriverECF &d) {
        return d.Suprimento(Valor, formaDinheiro(Modelo, {Fabricante::Sweda, Fabricante::Elgin}));
    });
}

// Unlike withdrawal and supply, this neither validates the printer nor cancels an open receipt,
// and it hands back no COO. EmitirReducaoZ uses it with "0.00" to open the day before a reduction.
bool AberturaDoDia(int Modelo, const QString &Valor, const QString &Texto)
{
    Q_UNUSED(Texto);
    const bool ok = chamar(Operacao::AberturaDoDia, Modelo, [&](DriverECF &d) {
        return d.AberturaDoDia(Valor, formaDinheiro(Modelo, {Fabricante::Daruma, Fabricante::Sweda, Fabricante::Elgin, Fabricante::Epson}));
    });
    if (ok)
        registrarDocumento(Modelo, QStringLiteral("CN"));
    return ok;
}

bool RecebimentoNaoFiscal(int Modelo, const QString &CPF_CNPJ, const QString &Nome, const QString &Endereco,
                          const QString &Totalizador, const QString &Mensagem, const QStringList &Valores,
                          const QStringList &FormasPagto, QString &COO)
{
    COO.clear();
    if (!chamadaValidada(false, true, true, false))
        return false;
    // Converted once outside the loop, so each retry sends the same values.
    QStringList valores;
    for (const QString &v : Valores)
        valores << Untfuncoes::ApenasNumerosStr(v);
    // A "no" from the operator does not leave at once: the loop goes round once more, so that a
    // receipt left open by the failed attempt is cancelled before false is returned.
    bool desistiu = false;
    for (;;) {
        // Serves both a receipt left open before this call and one left by a failed attempt;
        // without it a retry would start on top of an open document.
        if (ComprovanteNFNaoVinculadoAberto(Modelo)) {
            bool cancelado;
            // The command that clears the receipt depends on the model: 2, 4 and 7 cancel the
            // receipt itself, 9 reverses it, and the others use the general cancel.
            if (Modelo == 2 || Modelo == 4 || Modelo == 7)
                cancelado = CancelaRecebimentoNaoFiscalMFD(Modelo, QString(), QString(), QString());
            else if (Modelo == 9)
                cancelado = EstornarCNFV(Modelo, QString(), QString(), QString(), false);
            else
                cancelado = CancelarCupom(Modelo, true, QString(), false, true);
            // Ends without asking the operator, even when a retry had been accepted.
            if (!cancelado)
                return false;
        }
        if (desistiu)
            return false;
        const bool ok = chamar(Operacao::RecebimentoNaoFiscal, Modelo, [&](DriverECF &d) {
            return d.RecebimentoNaoFiscal(CPF_CNPJ, Nome, Endereco, Totalizador, Mensagem, valores, FormasPagto);
        });
        if (ok)
            break;
        desistiu = !Untfuncoes::Confirmar(QStringLiteral("Deseja tentar novamente?"));
    }
    // Reached only through the break, so one record is written however many attempts were made.
    registrarDocumento(Modelo, QStringLiteral("CN"));
    // the document is printed: an unread number leaves COO empty, and the log says so
    if (!NumeroCupom(Modelo, COO))
        logPDV(QStringLiteral("ECF"), QStringLiteral("COO do comprovante não lido."));
    return true;
}

// Writes no legal record and finalises nothing: fecharNFV does the latter itself. Both callers
// here pass empty customer data.
bool CancelaRecebimentoNaoFiscalMFD(int Modelo, const QString &CPF_CNPJ, const QString &Nome, const QString &Endereco)
{
    return chamar(Operacao::CancelaRecebimentoNaoFiscalMFD, Modelo,
                  [&](DriverECF &d) { return d.CancelaRecebimentoNaoFiscalMFD(CPF_CNPJ, Nome, Endereco); });
}

// Indice is meaningful only when the result is true; it is not cleared beforehand.
bool RetornaIndiceComprovanteNaoFiscal(int Modelo, const QString &Totalizador, QString &Indice)
{
    return chamar(Operacao::RetornaIndiceComprovanteNaoFiscal, Modelo,
                  [&](DriverECF &d) { return d.RetornaIndiceComprovanteNaoFiscal(Totalizador, Indice); });
}

bool RegistrarTotalizadorNaoFiscal(int Modelo, const QString &Totalizador)
{
    return chamar(Operacao::RegistrarTotalizadorNaoFiscal, Modelo, [&](DriverECF &d) {
        // The driver hands back the new index, which is dropped here;
        // RetornaIndiceComprovanteNaoFiscal looks one up by name.
        int indice = 0;
        return d.RegistrarTotalizadorNaoFiscal(Totalizador, indice);
    });
}

// Asked before closing, moving cash or starting a receipt, to decide whether something must be
// cancelled first.
bool ComprovanteNFNaoVinculadoAberto(int Modelo)
{
    return chamar(Operacao::ComprovanteNFNaoVinculadoAberto, Modelo,
                  [&](DriverECF &d) { return d.ComprovanteNFNaoVinculadoAberto(); });
}

} // namespace Untecf
