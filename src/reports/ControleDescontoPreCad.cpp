// The report of the sales that took a registered discount: who authorised it (or, for a discount
// that needs no supervisor, which operator gave it), on which sale and document, and how much.
#include "reports/Controle.h"
#include "reports/EscritaTexto.h"
#include "printing/Untfuncoes_cabecalho.h"

namespace Controle {

Relatorios::Consulta DescontosPreCadastrados(const FiltroDescPreCad &f)
{
    QString sql = QStringLiteral(
        "SELECT V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, V.DSC_CODIGO, D.DSC_AUTGER, D.DSC_DESCRICAO, V.VEN_CONTROLE, "
        "VN.VNE_MODELODOC, V.VEN_VLRTOTAL, V.VEN_VLRDESCTOPRECAD, "
        "CASE WHEN COALESCE(V.VEN_USUGERENTEDESCTO, '') <> '' THEN V.VEN_USUGERENTEDESCTO ELSE U.USU_NOME END AS USUARIO, "
        "CASE V.VEN_TIPOVENDA WHEN 1 THEN CAST(VB.VBA_CTRLALEAT AS VARCHAR(20)) WHEN 2 THEN CAST(VD.VDE_NUMPEDIDO AS VARCHAR(20)) "
        "  WHEN 3 THEN CAST(VM.VME_CONTROLE AS VARCHAR(20)) WHEN 4 THEN CAST(VC.VCA_CONTROLE AS VARCHAR(20)) "
        "  WHEN 5 THEN CAST(VMA.VMA_NUMERO AS VARCHAR(20)) ELSE '' END AS CTRL, "
        "CASE WHEN VN.VNE_MODELODOC = 59 THEN 'SAT' WHEN VN.VNE_MODELODOC = 65 THEN 'NFCe' WHEN VN.VNE_MODELODOC = 55 THEN 'NFe' "
        "  WHEN COALESCE(V.VEN_NUMSERIE, '') <> '' THEN 'ECF' ELSE '' END AS TIPO, "
        "CASE WHEN VN.VNE_MODELODOC IN (59, 65, 55) THEN CAST(VN.VNE_NUMERO AS VARCHAR(20)) "
        "  WHEN COALESCE(V.VEN_NUMSERIE, '') <> '' THEN V.VEN_NUMSERIE ELSE '' END AS NUMDOC "
        "FROM VENDA V "
        "LEFT JOIN VENDANFE VN ON VN.LOJ_CODIGO = V.LOJ_CODIGO AND VN.CAI_DATA = V.CAI_DATA AND VN.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDABALCAO VB ON VB.LOJ_CODIGO = V.LOJ_CODIGO AND VB.CAI_DATA = V.CAI_DATA AND VB.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.CAI_DATA = V.CAI_DATA AND VC.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO AND VM.CAI_DATA = V.CAI_DATA AND VM.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDAMANUAL VMA ON VMA.LOJ_CODIGO = V.LOJ_CODIGO AND VMA.CAI_DATA = V.CAI_DATA AND VMA.VEN_CONTROLE = V.VEN_CONTROLE "
        "INNER JOIN CADDESCONTO D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.DSC_CODIGO = V.DSC_CODIGO "
        "INNER JOIN CAIXA C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA AND C.PDV_CODIGO = V.PDV_CODIGO "
        "  AND C.CAI_ABERTURA = V.CAI_ABERTURA "
        "INNER JOIN CADUSUARIOFUNC U ON C.LOJ_CODIGO = U.LOJ_CODIGO AND C.CAI_OPERADOR = U.FUN_CODIGO "
        "WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO = 'F' AND V.CAI_DATA BETWEEN :INI AND :FIM");
    SqlParams p{{QStringLiteral("LOJ"), f.loja}, {QStringLiteral("INI"), f.inicial}, {QStringLiteral("FIM"), f.final}};
    if (f.pdv >= 0) {
        sql += QStringLiteral(" AND V.PDV_CODIGO = :PDV");
        p.push_back({QStringLiteral("PDV"), f.pdv});
    }
    if (f.desconto >= 0) {
        sql += QStringLiteral(" AND V.DSC_CODIGO = :DSC");
        p.push_back({QStringLiteral("DSC"), f.desconto});
    }
    if (!f.usuario.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND V.VEN_USUGERENTEDESCTO = :USU");
        p.push_back({QStringLiteral("USU"), f.usuario.trimmed()});
    }
    // By the user the report groups on, so that one user's sales stay together.
    sql += f.porData ? QStringLiteral(" ORDER BY D.DSC_DESCRICAO, V.CAI_DATA, USUARIO, V.VEN_CONTROLE")
                     : QStringLiteral(" ORDER BY D.DSC_DESCRICAO, USUARIO, V.CAI_DATA, V.VEN_CONTROLE");
    return {sql, p};
}

void TextoDescontoPreCad(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const Relatorios::Tabela &t, bool porData)
{
    Escrita e{F};
    const auto dinheiro = [](Currency v) { return M(v, "0.00"); };
    const auto traco = [&e] { e.regua(80); };
    const auto cabecalho = [&] {
        Untfuncoes::Cabecalho80Col(c.loja, QStringLiteral("RELATORIO DE DESCONTO PRE-CADASTRADO"), e.pagina, F, e.linha, c.momento);
    };
    const auto quebra = [&] {
        e.quebrarPagina();
        cabecalho();
    };
    cabecalho();
    Currency totUsuario, totData, totDesconto, totGeral;
    const auto desc = [&](int i) { return t.texto(i, QStringLiteral("DSC_DESCRICAO")); };
    const auto data = [&](int i) { return t.valor(i, QStringLiteral("CAI_DATA")).asDate(); };
    const auto usuario = [&](int i) { return t.texto(i, QStringLiteral("USUARIO")); };
    for (int i = 0; i < t.registros(); ++i) {
        const bool novoDesconto = i == 0 || desc(i) != desc(i - 1);
        const bool novaData = porData && (novoDesconto || data(i) != data(i - 1));
        const bool novoUsuario = novoDesconto || novaData || usuario(i) != usuario(i - 1);
        if (novoDesconto) {
            if (e.linha > 57)
                quebra();
            e.nova(Br(80));
            e.nova(E(desc(i), 80));
            traco();
        }
        if (novaData) {
            e.nova(E(QStringLiteral("  ") + DataCurta(data(i)), 80));
            traco();
        }
        if (novoUsuario) {
            const bool autorizado = t.texto(i, QStringLiteral("DSC_AUTGER")).trimmed().toUpper() == QLatin1String("S");
            e.nova(E((autorizado ? QStringLiteral("    Autorizado por: ") : QStringLiteral("    Operador: ")) + usuario(i), 80));
            traco();
            e.nova(Br(4) + E(QStringLiteral("DATA"), 11) + D(QStringLiteral("PDV"), 4) + D(QStringLiteral("ABERT"), 7) + D(QStringLiteral("CTRL"), 6)
                   + QStringLiteral("    TIPO DOC").left(10) + D(QStringLiteral("NUM. DOC"), 12) + D(QStringLiteral("VLR. VENDA"), 13)
                   + D(QStringLiteral("VLR. DESCTO"), 13));
        }
        const Currency valor = t.dinheiro(i, QStringLiteral("VEN_VLRDESCTOPRECAD"));
        e.nova(Br(4) + E(DataCurta(data(i)), 11) + D(t.texto(i, QStringLiteral("PDV_CODIGO")), 4) + D(t.texto(i, QStringLiteral("CAI_ABERTURA")), 7)
               + D(t.texto(i, QStringLiteral("CTRL")), 6) + E(t.texto(i, QStringLiteral("TIPO")), 10) + D(t.texto(i, QStringLiteral("NUMDOC")), 12)
               + D(dinheiro(t.dinheiro(i, QStringLiteral("VEN_VLRTOTAL"))), 13) + D(dinheiro(valor), 13));
        totUsuario += valor;
        totData += valor;
        totDesconto += valor;
        totGeral += valor;
        const bool fim = i + 1 == t.registros();
        const bool mudaDesconto = fim || desc(i + 1) != desc(i);
        const bool mudaData = porData && (mudaDesconto || data(i + 1) != data(i));
        const bool mudaUsuario = mudaDesconto || mudaData || usuario(i + 1) != usuario(i);
        if (mudaUsuario) {
            e.nova(Br(68) + QString(12, QLatin1Char('-')));
            e.nova(D(QStringLiteral("Total: ") + dinheiro(totUsuario), 80));
            traco();
            totUsuario = Currency();
        }
        if (mudaData) {
            e.nova(E(QStringLiteral("  Total: ") + dinheiro(totData), 80));
            traco();
            totData = Currency();
        }
        if (mudaDesconto) {
            e.nova(E(QStringLiteral("Total ") + desc(i) + QStringLiteral(": ") + dinheiro(totDesconto), 80));
            traco();
            totDesconto = Currency();
        }
        if (e.linha > 62)
            quebra();
    }
    e.nova(E(QStringLiteral("Total Geral: ") + dinheiro(totGeral), 80));
    traco();
    if (!Untfuncoes::Empty(imp.CMDGuilhotina)) {
        for (int k = 0; k < imp.AjusteBobina; ++k)
            e.nova(QString());
        e.guilhotina(imp);
    }
}

} // namespace Controle
