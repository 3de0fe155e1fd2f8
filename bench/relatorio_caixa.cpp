// Benchmark of the cash reports: the reduction and closing reports of one opening with a day of
// 300 sales of 5 items (target: 2 s or less each), beside a raw baseline that only sums the
// same items in one query.
#include "cash/reports/Untfuncoes_relcaixa.h"
#include "core/Prompt.h"
#include "core/db/Schema.h"
#include "sale/model/TMD.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

class SemOperador : public Prompter
{
public:
    void mensagem(const PromptMessage &) override {}
    bool confirmar(const PromptQuestion &) override { return false; }
    bool credenciais(const QString &, const QString &, bool, PromptCredentials &) override { return false; }
};

const QDate kDia(2026, 3, 10);

void encher(FbAttachment &att)
{
    auto tr = att.startTransaction();
    auto exec = [&](const QString &sql, const SqlParams &p = {}) { att.execute(*tr, sql, p); };
    exec(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 1, 'CAIXA 1')"));
    exec(QStringLiteral("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME) VALUES (1, 1, 'GERENTE')"));
    exec(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO) VALUES (1, 1, 'GRUPO')"));
    for (int f = 1; f <= 4; ++f)
        exec(QStringLiteral("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_DEBITO) "
                            "VALUES (1, :F, :N, 'S', :D)"),
             {{"F", f}, {"N", QStringLiteral("FINALIZADOR %1").arg(f)}, {"D", f == 4 ? QStringLiteral("S") : QStringLiteral("N")}});
    for (int p = 1; p <= 50; ++p) {
        exec(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, GRP_CODIGO) VALUES (1, :P, :D, 1)"),
             {{"P", p}, {"D", QStringLiteral("PRODUTO %1").arg(p)}});
        exec(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL) VALUES (1, :P, 1)"), {{"P", p}});
    }
    exec(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_VLRINICIAL, "
                        "CAI_HRABERTURA, CAI_OPERADOR, CAI_GERENTE) VALUES (1, 1, :D, 1, 'F', 100, '07:00:00', 1, 1)"),
         {{"D", kDia}});
    for (int v = 1; v <= 300; ++v) {
        const int tipo = 1 + v % 3;
        exec(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, "
                            "VEN_SITUACAO, VEN_VLRBRUTO, VEN_VLRDESCTO, VEN_TROCO, VEN_VLRTOTAL, VEN_HRFIMVENDA) "
                            "VALUES (1, :D, :V, 1, 1, :T, 'F', 50, 1, 0, 49, :H)"),
             {{"D", kDia}, {"V", v}, {"T", tipo}, {"H", QDateTime(kDia, QTime(7 + v % 16, v % 60))}});
        for (int i = 1; i <= 5; ++i)
            exec(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PDV_CODIGO, CAI_ABERTURA, "
                                "PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL, VIT_CANCELADO, VIT_CANCITEM, "
                                "VIT_TIPOVENDASITE, VIT_HORA) VALUES (1, :D, :V, :I, 1, 1, :P, 1, 1, 10, 10, 'N', 'N', 1, :H)"),
                 {{"D", kDia}, {"V", v}, {"I", i}, {"P", 1 + (v * 5 + i) % 50}, {"H", QTime(7 + v % 16, v % 60)}});
        exec(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                            "VALUES (1, :D, :V, 1, :F, 49)"),
             {{"D", kDia}, {"V", v}, {"F", 1 + v % 4}});
        if (tipo == 2)
            exec(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, VDE_VLRTXENTR) "
                                "VALUES (1, :D, :V, :V, 3)"), {{"D", kDia}, {"V", v}});
        if (tipo == 3)
            exec(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_VLRTXSERV, VME_QTDECLI) "
                                "VALUES (1, :D, :V, 1, 5, 2)"), {{"D", kDia}, {"V", v}});
    }
    tr->commit();
}

double medir(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("Mendro.fdb"));
    Schema::criarBanco(banco, Schema::Banco::Loja);
    FbConnectionParams params;
    params.database = banco;
    {
        auto att = FbAttachment::attach(params);
        encher(*att);
    }
    SemOperador operador;
    PromptService::instalar(&operador);
    TMD md;
    md.abrirConexao(params);
    md.iLOJ_CODIGO = md.iLojaPadrao = md.iPDV_CODIGO = 1;
    md.CarregarConfigGeral();
    TMDCore::makeCurrent(&md);

    const int voltas = 5;
    double reducao = 0, fechamento = 0, base = 0;
    for (int i = 0; i < voltas; ++i) {
        reducao = std::max(reducao, medir([&] {
            Untfuncoes::ParamReducaoCaixa p;
            p.LOJ_CODIGO = p.PDV_CODIGO = p.CAI_ABERTURA = 1;
            p.CAI_DATA = kDia;
            p.ImprimirMovProduto = true;
            p.TipoSaida = QStringLiteral("V");
            p.Arquivo = dir.filePath(QStringLiteral("reducao.txt"));
            (void)Untfuncoes::ImprimirReducaoCaixa(p); // the figure is the time
        }));
        fechamento = std::max(fechamento, medir([&] {
            Untfuncoes::ParamFechato p;
            p.LOJ_CODIGO = p.PDV_CODIGO = p.CAI_ABERTURA = 1;
            p.CAI_DATA = kDia;
            p.TipoSaida = QStringLiteral("V");
            p.Arquivo = dir.filePath(QStringLiteral("fechamento.txt"));
            (void)Untfuncoes::ImprimirFechato(p); // the figure is the time
        }));
        base = std::max(base, medir([&] {
            DataSetPtr ds;
            (void)md.Consultar(QStringLiteral("SELECT SUM(VI.VIT_QTDE * VI.VIT_VLRUNIT) AS T FROM VENDAITEM VI "
                                              "INNER JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA "
                                              "AND V.VEN_CONTROLE = VI.VEN_CONTROLE WHERE V.LOJ_CODIGO = 1 AND V.CAI_DATA = :D "
                                              "AND V.PDV_CODIGO = 1 AND V.CAI_ABERTURA = 1"),
                               ds, TMDDatabase::ibtPrincipal, {{"D", kDia}});
        }));
    }
    std::printf("relatorio_caixa: 300 sales x 5 items, worst of %d runs\n", voltas);
    std::printf("  reducao de caixa (text file)   %8.1f ms  (target 2000 ms)\n", reducao);
    std::printf("  fechamento de caixa (text file)%8.1f ms  (target 2000 ms)\n", fechamento);
    std::printf("  raw baseline: one sum of items %8.1f ms\n", base);
    TMDCore::forget(&md);
    PromptService::instalar(nullptr);
    return reducao <= 2000 && fechamento <= 2000 ? 0 : 1;
}
