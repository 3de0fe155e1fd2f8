// The count of Z reductions still waiting to be sent to the tax authority.
#include "fiscal/ecf/Untpafecf_registros.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"

namespace Untpafecf {

// Both outputs are reset first, so the early exit leaves a zero count and no message. Past that
// exit Mensagem is filled even when nothing is pending, so the text alone does not tell that there
// are pending files.
bool ReducaoZPendenteEnvio(int &Quantidade, QString &Mensagem)
{
    TMDCore &m = ModuloAtual();
    Mensagem.clear();
    Quantidade = 0;
    // A terminal issuing NFC-e in a store that works with it sends no reduction files.
    if (MDIdentity(m).gb_PDVTrabNotaFiscCons && MDIdentity(m).gb_NFCSAT)
        return false;
    // The same :IMP parameter carries the printer's number in homologation and the terminal's code
    // otherwise; filter and value must change together.
    const bool homologacao = MDConfigFiscal(m).gb_SISTHMLG;
    // The reductions the sending would send: those of the terminal's printer not yet sent.
    const QString filtro = homologacao
                               ? QStringLiteral("ARM_ECF = :IMP")
                               : QStringLiteral("ARM_NUMSERIE IN (SELECT ECF_NUMSERIE FROM CADECF WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :IMP)");
    DataSetPtr ds;
    // DISTINCT counts a reduction once however many rows repeat it, and a null, empty or 'N' sent
    // mark is pending. A failed query leaves the count at 0, and so the result false.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM (SELECT DISTINCT ARM_CRZ, ARM_NUMSERIE, ARM_ECF, ARM_DATA, "
                                               "ARM_CONTROLE FROM ARQMAGM WHERE LOJ_CODIGO = :LOJ AND COALESCE(ARM_PAFENVIADO, 'N') IN ('N', '') AND ")
                                    + filtro + QStringLiteral(") T"),
                                ds, TMDDatabase::ibtAuxiliar,
                                {{"LOJ", MDIdentity(m).iLOJ_CODIGO},
                                 {"IMP", homologacao ? MDIdentity(m).iNumeroECF : MDIdentity(m).iPDV_CODIGO}})
            == TMDDatabase::rsOk
        && ds->RecordCount() > 0)
        Quantidade = int(ds->FieldByName(QStringLiteral("QTDE")).asInteger());

    const QString base = QStringLiteral("HÁ %1 ARQUIVO(S) COM INFORMAÇÕA(ES) DA REDUÇÃO Z DO PAF-ECF PENDENTE(S) DE "
                                        "TRANSMISSÃO AO FISCO. O CONTRIBUINTE PODE TRANSMITIR OS ARQUIVOS PELO MENU "
                                        "FISCAL POR MEIO DO COMANDO ‘Envio ao FISCO-REDUÇÃO Z’.")
                             .arg(Quantidade);
    // Outside homologation 10 or more gives the blocked text; in homologation 12 falls through to
    // the plain text. 9 warns of the block and 5 to 8 refer to the supplier.
    if (Quantidade >= 10 && !homologacao)
        Mensagem = QStringLiteral("SISTEMA BLOQUEADO POR FALTA DE ENVIO DOS ARQUIVOS DE REDUÇÃO Z. ") + base;
    else if (Quantidade == 9)
        Mensagem = base + QStringLiteral(" A PARTIR DA 10ª TRANSMISSÃO PENDENTE, O SEU PROGRAMA SERÁ BLOQUEADO E "
                                         "SOMENTE SERÁ LIBERADO APÓS TODAS AS TRANSMISSÕES SEREM REALIZADAS. VERIFIQUE "
                                         "URGENTEMENTE COM O FORNECEDOR DO PROGRAMA A SOLUÇÃO DA PENDÊNCIA.");
    else if (Quantidade >= 5 && Quantidade <= 8)
        Mensagem = base + QStringLiteral(" VERIFIQUE COM O FORNECEDOR DO PROGRAMA A SOLUÇÃO DA PENDÊNCIA.");
    else
        Mensagem = base;
    // The steps above shape only the text: with the setting on, a single pending reduction already
    // returns true.
    return Quantidade > 0 && MDSettings(m).ConfiguracaoAtiva(QStringLiteral("CFG_ARQREDZBLOQSIST"));
}

} // namespace Untpafecf
