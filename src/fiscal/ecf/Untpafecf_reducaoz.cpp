// The count of Z reductions still waiting to be sent to the tax authority.
#include "fiscal/ecf/Untpafecf_registros.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"

namespace Untpafecf {

bool ReducaoZPendenteEnvio(int &Quantidade, QString &Mensagem)
{
    TMDCore &m = ModuloAtual();
    Mensagem.clear();
    Quantidade = 0;
    const bool homologacao = MDConfigFiscal(m).gb_SISTHMLG;
    const QString filtro = homologacao ? QStringLiteral("ARM_ECF = :CHAVE") : QStringLiteral("ARM_NUMSERIE = :CHAVE");
    const SqlValue chave = homologacao ? SqlValue(MDIdentity(m).iNumeroECF) : SqlValue(MDIdentity(m).sNumeroSerieECF.trimmed());
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM ARQMAGM WHERE LOJ_CODIGO = :LOJ AND ")
                        + filtro
                        + QStringLiteral(" AND COALESCE(ARM_PAFENVIADO, 'N') <> 'S' AND COALESCE(ARM_ECFQUEBRADO, 'N') = 'N'"),
                    ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"CHAVE", chave}})
            == TMDDatabase::rsOk
        && ds->RecordCount() > 0)
        Quantidade = int(ds->FieldByName(QStringLiteral("QTDE")).asInteger());

    const QString base = QStringLiteral("HÁ %1 ARQUIVO(S) COM INFORMAÇÕA(ES) DA REDUÇÃO Z DO PAF-ECF PENDENTE(S) DE "
                                        "TRANSMISSÃO AO FISCO. O CONTRIBUINTE PODE TRANSMITIR OS ARQUIVOS PELO MENU "
                                        "FISCAL POR MEIO DO COMANDO ‘Envio ao FISCO-REDUÇÃO Z’.")
                             .arg(Quantidade);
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
    return Quantidade > 0 && MDSettings(m).ConfiguracaoAtiva(QStringLiteral("CFG_ARQREDZBLOQSIST"));
}

} // namespace Untpafecf
