// The head office's table updates on a real database: the frame of the files (headers, blank
// lines, short files, the key line, the store they name, a cut file), the product, tax-rate,
// stock and promotion updates field by field, applying a file twice, and the files received from
// the head office's stand-in through the exchange, a tampered one refused.
#include "SyncFixture.h"

#include "cash/AberturaCaixa.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "kit/Barras.h"
#include "kit/MendroBtnMenu.h"
#include "sync/AtualizacaoTabelas.h"
#include "sync/AvisosComunicacao.h"
#include "sync/Comunicador.h"
#include "core/Titulos.h"
#include "sync/ui/TfrmComuSincAtuaProd.h"
#include "sync/ui/TfrmMenuComunicacao.h"

#include "../../platform/matriz-sim/AssinaturaTabelas.h"

#include "support/Modal.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>

#include <functional>

using namespace AtualizacaoTabelas;

namespace {

// A fixed-width line: each value at its 1-based position.
QString linha(std::initializer_list<std::pair<int, QString>> campos)
{
    QString l;
    for (const auto &[pos, valor] : campos) {
        if (l.size() < pos - 1 + valor.size())
            l = l.leftJustified(pos - 1 + int(valor.size()), QLatin1Char(' '));
        l.replace(pos - 1, valor.size(), valor);
    }
    return l;
}

QString identificacao(const QString &franq = QStringLiteral("000000045"), const QString &loja = QStringLiteral("000000123"))
{
    return QStringLiteral("|IDENTIFICACAO|\r\n") + linha({{9, franq}, {19, loja}, {29, QStringLiteral("20250101")}}) + QStringLiteral("\r\n");
}

// A product record: code, description, group, the slots (description, price in hundredths).
QString produto(int cod, const QString &desc, int grupo, const QList<std::pair<QString, int>> &niveis, const QString &barra = {})
{
    QString l = linha({{1, QString::number(cod).rightJustified(5, QLatin1Char('0'))}, {7, desc}, {48, QStringLiteral("UN")},
                       {51, QString::number(grupo).rightJustified(3, QLatin1Char('0'))}, {524, barra}, {586, QStringLiteral(" ")}});
    for (int s = 0; s < 5; ++s) {
        const auto v = s < niveis.size() ? niveis.at(s) : std::pair<QString, int>{QString(), 0};
        l.replace(79 + 30 * s - 1, 5, v.first.leftJustified(5, QLatin1Char(' ')));
        l.replace(98 + 30 * s - 1, 10, QString::number(v.second).rightJustified(10, QLatin1Char('0')));
    }
    return l;
}

// The catalogue of the tests: group 7, products 501 (one level) and 502 (slots 1 and 3).
QString catalogo()
{
    return QStringLiteral("|GRVENDA|\r\n") + linha({{1, QStringLiteral("007")}, {5, QStringLiteral("Lanches da Matriz")}}) + QStringLiteral("\r\n\r\n")
         + QStringLiteral("|PRODUTO|\r\n") + produto(501, QStringLiteral("X-Açaí"), 7, {{QStringLiteral("UNICO"), 1250}}) + QStringLiteral("\r\n")
         + produto(502, QStringLiteral("Suco"), 7, {{QStringLiteral("P"), 0}, {QStringLiteral("M"), 0}, {QStringLiteral("G"), 850}}) + QStringLiteral("\r\n")
         + QStringLiteral("|MATPRIMA|\r\n") + linha({{1, QStringLiteral("001")}, {5, QStringLiteral("00077")}, {11, QStringLiteral("Pão")},
                                                    {52, QStringLiteral("UN")}, {55, QStringLiteral("S")}})
         + QStringLiteral("\r\n|ALIQUOTA|\r\n") + linha({{1, QStringLiteral("000501")}, {8, QStringLiteral("18,00")}}) + QStringLiteral("\r\n");
}

class AtualizacaoTest : public SyncFixture
{
protected:
    QString pasta() const { return MDIdentity(md).sCFG_PATHSINC; }
    void escrever(const QString &nome, const QString &conteudo)
    {
        QDir().mkpath(pasta());
        QFile f(QDir(pasta()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo.toLatin1());
    }
    bool existe(const QString &nome) const { return QFile::exists(QDir(pasta()).filePath(nome)); }
    // The catalogue of the store as one text, to tell "nothing changed".
    QString estado()
    {
        QString t;
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_ATIVO, P.PRO_DESCRICAO, N.PNI_NIVEL, N.PNI_VALOR, N.PNI_ATIVO "
                                                    "FROM CADPRODUTO P LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                                                    "WHERE P.LOJ_CODIGO = 1 ORDER BY 1, 4"),
                                     ds, TMDDatabase::ibtAuxiliar)
            != TMDDatabase::rsOk)
            return QStringLiteral("erro");
        for (ds->First(); !ds->Eof(); ds->Next())
            for (int i = 0; i < 6; ++i)
                t += ds->Field(i).asString() + QLatin1Char('|');
        return t + ler(QStringLiteral("SELECT COUNT(*) FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = 1 AND GRP_ATIVO = 'S'")).asString();
    }
    QString nomeProduto() const { return QStringLiteral("PRODUTO.045"); }
    ResultadoProduto atualizar() { return SincAtuaProduto(md, 1, QStringLiteral("045"), QStringLiteral("123")); }
};

// ---- Frame ----

TEST(AtualizacaoQuadro, NomesEGramatica)
{
    EXPECT_EQ(NomeArquivoProduto(QStringLiteral("12")), QStringLiteral("PRODUTO.012"));
    EXPECT_EQ(NomeArquivoProduto(QStringLiteral("abc")), QStringLiteral("PRODUTO.000"));
    EXPECT_EQ(NomeArquivoProduto(QStringLiteral("1234")), QStringLiteral("PRODUTO.1234"));
    EXPECT_EQ(NomeArquivoAliquota(QStringLiteral("123"), QStringLiteral("45")), QStringLiteral("aliq000000123.045"));
    EXPECT_EQ(NomeArquivoEstoque(QStringLiteral("7"), QStringLiteral("45")), QStringLiteral("est000000007.045"));
    EXPECT_EQ(MascaraPromocao(QStringLiteral("123"), QStringLiteral("45")), QStringLiteral("prm000000123_*.045"));
    QString s;
    EXPECT_TRUE(CabecalhoSecao(QStringLiteral("|grVenda|"), s));
    EXPECT_EQ(s, QStringLiteral("GRVENDA"));
    EXPECT_FALSE(CabecalhoSecao(QStringLiteral(" |GRVENDA|"), s));
    EXPECT_FALSE(CabecalhoSecao(QStringLiteral("|"), s));
    EXPECT_TRUE(PrimeiraLinhaValida({QStringLiteral(" |aliquota| "), QString()}, {QStringLiteral("|ALIQUOTA|")}));
    EXPECT_FALSE(PrimeiraLinhaValida({QStringLiteral("|ALIQUOTA|")}, {QStringLiteral("|ALIQUOTA|")}));
    EXPECT_FALSE(PrimeiraLinhaValida({QStringLiteral("000001 F"), QStringLiteral("|ALIQUOTA|")}, {QStringLiteral("|ALIQUOTA|")}));
}

TEST(AtualizacaoQuadro, ChaveDaMatrizConfereComOLeitor)
{
    const QString conteudo = QStringLiteral("|GRVENDA|\r\n007 Lanches\r\n");
    const QString chave = AssinaturaTabelas::linhaChave(conteudo);
    EXPECT_EQ(DigestoDaChave(chave.mid(5, chave.size() - 6)), DigestoConteudo(conteudo));
    // Folding: an accented letter signs as its plain letter; a digit does not.
    EXPECT_EQ(DigestoConteudo(QStringLiteral("Pão de açúcar")), DigestoConteudo(QStringLiteral("Pao de acucar")));
    EXPECT_NE(DigestoConteudo(QStringLiteral("007 Lanches")), DigestoConteudo(QStringLiteral("008 Lanches")));
    // What is signed: the folded letters, digits, spaces and punctuation, line breaks, tabs and other
    // signs left out, however long the text (here past one slice of the digest).
    const auto md5 = [](const QByteArray &b) {
        return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex().toUpper());
    };
    EXPECT_EQ(DigestoConteudo(QStringLiteral("Pão, 10% (ok)\r\n\tº~^[]{}\u20ac")), md5("Pao, 10% (ok) "));
    QString longo;
    QByteArray assinado;
    for (int i = 0; i < 70000; ++i) {
        longo += i % 3 == 0 ? QStringLiteral("ç") : i % 3 == 1 ? QStringLiteral("\n") : QStringLiteral("Á");
        assinado += i % 3 == 0 ? "c" : i % 3 == 1 ? "" : "A";
    }
    EXPECT_EQ(DigestoConteudo(longo), md5(assinado));
    EXPECT_TRUE(DigestoDaChave(QStringLiteral("XF12")).isEmpty()); // too short for its filler
    QString t, a;
    const struct
    {
        const char *codigo, *tipo, *aliquota;
    } casos[] = {{"07,00", "T", "07.00"}, {"18,00", "T", "18.00"}, {"F", "F", "0"}, {"i", "I", "0"}, {"S", "", "0"}, {"", "", "0"}};
    for (const auto &c : casos) {
        DesmembrarAliquota(QString::fromUtf8(c.codigo), t, a);
        EXPECT_EQ(t, QString::fromUtf8(c.tipo)) << c.codigo;
        EXPECT_EQ(a, QString::fromUtf8(c.aliquota)) << c.codigo;
    }
}

// The product file's frame: each case either applies or leaves the catalogue and the file as
// they were, with the reason told. A file with its first section raises the download version of
// every store's counters, and the raise stays when the file is then refused.
TEST_F(AtualizacaoTest, QuadroDoArquivoDeProdutos)
{
    for (const auto &[loja, versao] : {std::pair{1, 3}, std::pair{2, 40}})
        executar(QStringLiteral("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, VER_VERSAODOWNLOAD) VALUES (:L, :V) MATCHING (LOJ_CODIGO)"),
                 {{"L", loja}, {"V", versao}});
    const auto versoes = [this] {
        return ler(QStringLiteral("SELECT LIST(LOJ_CODIGO || ':' || COALESCE(VER_VERSAODOWNLOAD, 0), ',') FROM "
                                  "(SELECT LOJ_CODIGO, VER_VERSAODOWNLOAD FROM CONTROLE WHERE LOJ_CODIGO IN (1, 2) ORDER BY LOJ_CODIGO)"))
            .asString();
    };
    const auto elevadas = [this](int passos) {
        return ler(QStringLiteral("SELECT LIST(LOJ_CODIGO || ':' || (COALESCE(VER_VERSAODOWNLOAD, 0) + CAST(:N AS INTEGER)), ',') FROM "
                                  "(SELECT LOJ_CODIGO, VER_VERSAODOWNLOAD FROM CONTROLE WHERE LOJ_CODIGO IN (1, 2) ORDER BY LOJ_CODIGO)"),
                   {{"N", passos}})
            .asString();
    };
    const QString bom = identificacao() + catalogo();
    QString adulterado = AssinaturaTabelas::assinar(bom);
    adulterado.replace(QStringLiteral("0000001250"), QStringLiteral("0000000125"));
    QString cortado = AssinaturaTabelas::assinar(bom);
    cortado.truncate(cortado.indexOf(QStringLiteral("|KEY:")) - 30);
    const struct
    {
        const char *nome;
        QString conteudo;
        bool aplica;
        const char *mensagem; // the message expected, or the question answered No
        bool pergunta;
    } casos[] = {
        {"assinado", AssinaturaTabelas::assinar(bom), true, nullptr, false},
        {"linhas em branco e caixa baixa", AssinaturaTabelas::assinar(QStringLiteral("\r\n   \r\n") + identificacao() + QString(catalogo()).replace(QStringLiteral("|GRVENDA|"), QStringLiteral("|grvenda|"))), true, nullptr, false},
        {"sem GRVENDA", AssinaturaTabelas::assinar(identificacao() + QString(catalogo()).remove(QStringLiteral("|GRVENDA|\r\n"))), false, nullptr, false},
        {"uma linha", QStringLiteral("|GRVENDA|"), false, nullptr, false},
        {"outra loja", AssinaturaTabelas::assinar(identificacao(QStringLiteral("000000045"), QStringLiteral("000000999")) + catalogo()), false,
         "Código do franqueador e loja do arquivo de atualização diverge das informações do sistema.", true},
        {"assinatura errada", adulterado, false, "O arquivo de atualização de tabelas foi alterado manualmente.", false},
        {"cortado", cortado, false, "Arquivo de atualização de tabelas inválido, pois não existe chave de segurança.", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_ATIVO = 'S' WHERE LOJ_CODIGO = 1"));
        executar(QStringLiteral("DELETE FROM CADPRODUTONIVEL WHERE PRO_CODIGO IN (501, 502)"));
        executar(QStringLiteral("DELETE FROM RCADPRODUTO WHERE PRO_CODIGO IN (501, 502)"));
        executar(QStringLiteral("DELETE FROM CADPRODUTO WHERE PRO_CODIGO IN (501, 502)"));
        const QString antes = estado();
        const QString versaoDepois = elevadas(QString::fromUtf8(c.nome).startsWith(QLatin1String("sem GRVENDA")) || QString::fromUtf8(c.nome) == QLatin1String("uma linha") ? 0 : 1);
        escrever(nomeProduto(), c.conteudo);
        if (c.mensagem && c.pergunta)
            prompter.responder(false, QString::fromUtf8(c.mensagem) + QStringLiteral("\n\nDeseja importá-lo mesmo assim?"));
        else if (c.mensagem)
            prompter.esperarMensagem(QString::fromUtf8(c.mensagem));
        const ResultadoProduto r = atualizar();
        prompter.verificarPendentes();
        EXPECT_EQ(r.aplicado, c.aplica);
        EXPECT_EQ(existe(nomeProduto()), !c.aplica);
        if (c.aplica)
            EXPECT_EQ(ler(QStringLiteral("SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 501")).asString(), QStringLiteral("X-Açaí"));
        else
            EXPECT_EQ(estado(), antes);
        EXPECT_EQ(versoes(), versaoDepois);
        QFile::remove(QDir(pasta()).filePath(nomeProduto()));
    }
}

// The product update's bar counts every line from the first section and every reconciliation
// step, over the file's lines less one plus 15: it moves before each reconciliation step's text,
// never goes back, and stops short of the end. The first text, shown before the download
// version is raised, says the tables are being adjusted.
TEST_F(AtualizacaoTest, TheProductUpdatesBarMovesThroughTheReconciliation)
{
    class Gravador : public Progresso
    {
    public:
        QStringList eventos;
        std::function<void()> aoPrimeiroStatus;
        void abrir(const QString &, const QString &) override {}
        void status(const QString &t) override
        {
            if (eventos.isEmpty() && aoPrimeiroStatus)
                aoPrimeiroStatus();
            eventos << QStringLiteral("s:") + t;
        }
        void posicao(int p) override { eventos << QStringLiteral("p:%1").arg(p); }
        void fechar() override {}
    } gravador;
    executar(QStringLiteral("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, VER_VERSAODOWNLOAD) VALUES (1, 5) MATCHING (LOJ_CODIGO)"));
    const auto versao = [this] { return ler(QStringLiteral("SELECT VER_VERSAODOWNLOAD FROM CONTROLE WHERE LOJ_CODIGO = 1")).asInteger(); };
    qint64 versaoAoAjustar = -1;
    gravador.aoPrimeiroStatus = [&] { versaoAoAjustar = versao(); };
    escrever(nomeProduto(), AssinaturaTabelas::assinar(identificacao() + catalogo()));
    ASSERT_TRUE(SincAtuaProduto(md, 1, QStringLiteral("045"), QStringLiteral("123"), &gravador).aplicado);
    const QStringList &e = gravador.eventos;
    ASSERT_FALSE(e.isEmpty());
    EXPECT_EQ(e.first(), QStringLiteral("s:Ajustando tabelas antes da importação"));
    EXPECT_EQ(versaoAoAjustar, 5);
    EXPECT_EQ(versao(), 6);
    const qsizetype inicio = e.indexOf(QStringLiteral("s:Conferindo/desativando registro de ficha técnica"));
    ASSERT_GT(inicio, 0) << e.join(QLatin1Char('|')).toStdString();
    int passos = 0, anterior = -1;
    for (qsizetype i = 0; i < e.size(); ++i) {
        if (e.at(i).startsWith(QLatin1String("p:"))) {
            const int p = e.at(i).mid(2).toInt();
            EXPECT_GT(p, anterior) << i;
            anterior = p;
        } else if (i >= inicio) {
            ++passos;
            EXPECT_TRUE(e.at(i - 1).startsWith(QLatin1String("p:"))) << e.at(i).toStdString();
        }
    }
    EXPECT_EQ(passos, 14); // the reconciliation's steps, the tax rates' among them
    EXPECT_GT(anterior, 50);
    EXPECT_LT(anterior, 100);
}

// A new product listed twice in one file is inserted by the first record and updated by the
// second (the update goes on); a combo value that is not blank and no number refuses the file,
// as a price that is no number does.
TEST_F(AtualizacaoTest, ARepeatedNewProductUpdatesAndABadComboValueRefusesTheFile)
{
    const auto comCombo = [](QString registro, const QString &valor) { return registro.replace(504 - 1, 10, valor.leftJustified(10, QLatin1Char(' '))); };
    const QString grupo = QStringLiteral("|GRVENDA|\r\n") + linha({{1, QStringLiteral("007")}, {5, QStringLiteral("Lanches da Matriz")}}) + QStringLiteral("\r\n");
    const QString repetido = identificacao() + grupo + QStringLiteral("|PRODUTO|\r\n")
                           + comCombo(produto(503, QStringLiteral("Primeiro"), 7, {{QStringLiteral("UNICO"), 500}}), QStringLiteral("0000000300")) + QStringLiteral("\r\n")
                           + produto(503, QStringLiteral("Segundo"), 7, {{QStringLiteral("UNICO"), 700}}) + QStringLiteral("\r\n");
    escrever(nomeProduto(), AssinaturaTabelas::assinar(repetido));
    ASSERT_TRUE(atualizar().aplicado);
    EXPECT_EQ(ler(QStringLiteral("SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 503")).asString(), QStringLiteral("Segundo"));
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 503")).asInteger(), 1);
    EXPECT_EQ(ler(QStringLiteral("SELECT PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 503")).asCurrency(), Currency::fromRaw(70000));
    EXPECT_EQ(ler(QStringLiteral("SELECT PNI_VALORCOMBO FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 503")).asCurrency(), Currency::fromRaw(30000));

    const QString antes = estado();
    escrever(nomeProduto(), AssinaturaTabelas::assinar(identificacao() + grupo + QStringLiteral("|PRODUTO|\r\n")
                                                        + comCombo(produto(503, QStringLiteral("Terceiro"), 7, {{QStringLiteral("UNICO"), 900}}), QStringLiteral("3,00"))
                                                        + QStringLiteral("\r\n")));
    prompter.esperarMensagemContendo(QStringLiteral("valor do combo não numérico"));
    EXPECT_FALSE(atualizar().aplicado);
    prompter.verificarPendentes();
    EXPECT_EQ(estado(), antes);
    EXPECT_TRUE(existe(nomeProduto()));
}

TEST_F(AtualizacaoTest, ProdutosCampoACampoEDuasVezes)
{
    const int ativosAntes = ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_ATIVO = 'S'")).asInteger();
    ASSERT_GT(ativosAntes, 0);
    escrever(nomeProduto(), AssinaturaTabelas::assinar(identificacao() + catalogo()));
    const ResultadoProduto r = atualizar();
    ASSERT_TRUE(r.aplicado);
    EXPECT_EQ(r.produtos, 2);
    EXPECT_FALSE(existe(nomeProduto()));
    // The group, the products and their levels as the file gives them.
    EXPECT_EQ(ler(QStringLiteral("SELECT GRP_DESCRICAO || GRP_ATIVO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = 1 AND GRP_CODIGO = 7")).asString(),
              QStringLiteral("Lanches da MatrizS"));
    EXPECT_EQ(ler(QStringLiteral("SELECT PRO_DESCRICAO || '|' || PRO_UNIDADE || '|' || GRP_CODIGO || '|' || PRO_ATIVO FROM CADPRODUTO "
                                 "WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 501")).asString(),
              QStringLiteral("X-Açaí|UN|7|S"));
    EXPECT_EQ(ler(QStringLiteral("SELECT PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 501 AND PNI_NIVEL = 1")).asCurrency(),
              Currency::fromRaw(125000));
    // Slot 2 priced 0 is skipped: slot 3 becomes level 2; slot 1 is kept at 0.
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 502")).asInteger(), 2);
    EXPECT_EQ(ler(QStringLiteral("SELECT PNI_DESCRICAO || '=' || CAST(PNI_VALOR AS NUMERIC(9,2)) FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 502 AND PNI_NIVEL = 2")).asString(),
              QStringLiteral("G=8.50"));
    EXPECT_EQ(ler(QStringLiteral("SELECT PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 502 AND PNI_NIVEL = 1")).asCurrency(), Currency());
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO IN (501, 502)")).asInteger(), 2);
    // The tax rate of the file, the stock item and the settings of the run.
    EXPECT_EQ(ler(QStringLiteral("SELECT PRO_ST || CAST(PRO_ALIQUOTA AS NUMERIC(9,2)) FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 501")).asString(),
              QStringLiteral("T18.00"));
    EXPECT_EQ(ler(QStringLiteral("SELECT ITE_DESCRICAO || ITE_ATIVO FROM CADITEMESTOQUE WHERE LOJ_CODIGO = 1 AND ITE_CODIGO = 77")).asString(), QStringLiteral("PãoS"));
    // The stock item keeps its group; the items the file no longer lists are off since today.
    EXPECT_EQ(ler(QStringLiteral("SELECT GRI_CODIGO FROM CADITEMESTOQUE WHERE LOJ_CODIGO = 1 AND ITE_CODIGO = 77")).asInteger(), 1);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADITEMESTOQUE WHERE LOJ_CODIGO = 1 AND ITE_ATIVO = 'N' AND "
                                 "(ITE_DTDESATIVACAO IS NULL OR ITE_DTDESATIVACAO <> CURRENT_DATE)")).asInteger(),
              0);
    EXPECT_FALSE(MDSettings(md).LerConfiguracao(QStringLiteral("CFG_DATAHORAULTIATUAPROD")).isEmpty());
    EXPECT_EQ(MDSettings(md).LerConfiguracao(QStringLiteral("CFG_KEYULTIATUAPROD")), r.chave);
    // The store's products the file does not list are switched off, not deleted.
    EXPECT_GT(r.desativados, 0);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_ATIVO = 'S'")).asInteger(), ativosAntes - r.desativados + 2);

    // The same file again changes nothing but the date of the run.
    const QString depois = estado();
    escrever(nomeProduto(), AssinaturaTabelas::assinar(identificacao() + catalogo()));
    ASSERT_TRUE(atualizar().aplicado);
    EXPECT_EQ(estado(), depois);
}

// The time-restriction flag of a product the store has: "S" only as the head office writes it;
// a lower-case "s" is not the flag.
TEST_F(AtualizacaoTest, TimeRestrictionFlagIsOnlyAnUpperCaseS)
{
    const auto arquivo = [](const char *flag) {
        QString p = produto(501, QStringLiteral("X-Açaí"), 7, {{QStringLiteral("UNICO"), 1250}});
        p.replace(576, 1, QString::fromLatin1(flag));
        return identificacao() + QStringLiteral("|GRVENDA|\r\n") + linha({{1, QStringLiteral("007")}, {5, QStringLiteral("Lanches")}})
             + QStringLiteral("\r\n|PRODUTO|\r\n") + p + QStringLiteral("\r\n");
    };
    escrever(nomeProduto(), AssinaturaTabelas::assinar(arquivo(" ")));
    ASSERT_TRUE(atualizar().aplicado); // the product is inserted: the flag is not written then
    for (const auto &[flag, esperado] : {std::pair{"S", "S"}, std::pair{"s", "N"}, std::pair{" ", "N"}}) {
        escrever(nomeProduto(), AssinaturaTabelas::assinar(arquivo(flag)));
        ASSERT_TRUE(atualizar().aplicado) << flag;
        EXPECT_EQ(ler(QStringLiteral("SELECT PRO_RESTRICAOHORARIO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 501")).asString(),
                  QString::fromLatin1(esperado))
            << flag;
    }
}

TEST_F(AtualizacaoTest, ProdutoComCampoInvalidoNaoMudaNada)
{
    const QString antes = estado();
    QString c = catalogo();
    c.replace(QStringLiteral("00502 Suco"), QStringLiteral("0050X Suco"));
    escrever(nomeProduto(), AssinaturaTabelas::assinar(identificacao() + c));
    prompter.esperarMensagemContendo(QStringLiteral("não foi aplicado"));
    EXPECT_FALSE(atualizar().aplicado);
    EXPECT_EQ(estado(), antes);
    EXPECT_TRUE(existe(nomeProduto()));
}

// A new stock item sent twice in one file: the second record is an insert the table refuses, so
// the file is not applied, changes nothing and stays for a corrected one.
TEST_F(AtualizacaoTest, ItemDeEstoqueNovoRepetidoRecusaOArquivo)
{
    const QString antes = estado();
    const QString itens = ler(QStringLiteral("SELECT COUNT(*) FROM CADITEMESTOQUE WHERE LOJ_CODIGO = 1")).asString();
    QString c = catalogo();
    const QString item = linha({{1, QStringLiteral("001")}, {5, QStringLiteral("00991")}, {11, QStringLiteral("Queijo")}, {52, QStringLiteral("KG")},
                                {55, QStringLiteral("S")}});
    ASSERT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADITEMESTOQUE WHERE LOJ_CODIGO = 1 AND ITE_CODIGO = 991")).asInteger(), 0);
    c.replace(QStringLiteral("\r\n|ALIQUOTA|"), QStringLiteral("\r\n") + item + QStringLiteral("\r\n") + item + QStringLiteral("\r\n|ALIQUOTA|"));
    ASSERT_EQ(c.count(item), 2);
    escrever(nomeProduto(), AssinaturaTabelas::assinar(identificacao() + c));
    EXPECT_FALSE(atualizar().aplicado);
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADITEMESTOQUE WHERE LOJ_CODIGO = 1")).asString(), itens);
    EXPECT_TRUE(existe(nomeProduto()));
}

// A product whose reference product the catalogue lacks is told on the reference notice (code,
// description and the missing reference), and the update still goes in; a reference found is set
// on the store's product, not on another store's product of the same code.
TEST_F(AtualizacaoTest, ProdutoDeReferenciaAusenteAvisadoEAtualizacaoAplicada)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO) VALUES (2, 502, 'Suco da outra loja') "
                            "MATCHING (LOJ_CODIGO, PRO_CODIGO)"));
    QString c = catalogo();
    QString x = produto(501, QStringLiteral("X-Açaí"), 7, {{QStringLiteral("UNICO"), 1250}});
    QString suco = produto(502, QStringLiteral("Suco"), 7, {{QStringLiteral("P"), 0}, {QStringLiteral("M"), 0}, {QStringLiteral("G"), 850}});
    ASSERT_TRUE(c.contains(x) && c.contains(suco));
    c.replace(x, QString(x).replace(565, 10, QStringLiteral("0000009999")));
    c.replace(suco, QString(suco).replace(565, 10, QStringLiteral("0000000501")));
    QStringList avisos;
    const Sincronismo::Ganchos salvos = Sincronismo::Ganchos::instancia();
    Sincronismo::Ganchos::instancia().produtosReferencia = [&avisos](const QString &lista) { avisos << lista; };
    escrever(nomeProduto(), AssinaturaTabelas::assinar(identificacao() + c));
    const ResultadoProduto r = atualizar();
    Sincronismo::Ganchos::instancia() = salvos;
    ASSERT_TRUE(r.aplicado);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("501 | X-Açaí - Ref.: 9999")});
    EXPECT_EQ(ler(QStringLiteral("SELECT PRO_CODIGOREFERENCIA FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 502")).asInteger(), 501);
    EXPECT_EQ(ler(QStringLiteral("SELECT COALESCE(PRO_CODIGOREFERENCIA, 0) FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 501")).asInteger(), 0);
    EXPECT_EQ(ler(QStringLiteral("SELECT COALESCE(PRO_CODIGOREFERENCIA, 0) FROM CADPRODUTO WHERE LOJ_CODIGO = 2 AND PRO_CODIGO = 502")).asInteger(), 0);
}

// ---- Tax rates ----

TEST_F(AtualizacaoTest, AliquotasCampoACampo)
{
    executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_ST = 'X', PRO_ALIQUOTA = 99 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO IN (1, 2, 3)"));
    const QString nome = QStringLiteral("aliq000000123.045");
    escrever(nome, QStringLiteral("|ALIQUOTA|\r\n\r\n000001 07,00\r\n000002 F\r\n000003 S\r\n999999 18,00\r\n"));
    ASSERT_TRUE(SincAtuaAliquota(md, 1, QStringLiteral("045"), QStringLiteral("123")));
    EXPECT_FALSE(existe(nome));
    const char *esperado[] = {"T7.00", "F0.00", "0.00"};
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(ler(QStringLiteral("SELECT COALESCE(PRO_ST, '') || CAST(PRO_ALIQUOTA AS NUMERIC(9,2)) FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P"),
                      {{"P", p}})
                      .asString(),
                  QString::fromLatin1(esperado[p - 1]));
    EXPECT_EQ(MDSettings(md).LerConfiguracao(QStringLiteral("CFG_SINCALIQUOTA")), QStringLiteral("S"));

    // A file that does not begin with its header is discarded; a cut one is kept; neither changes a product.
    executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_ST = 'X' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1"));
    escrever(nome, QStringLiteral("000001 F\r\n|ALIQUOTA|\r\n"));
    prompter.esperarMensagemContendo(QStringLiteral("foi descartado"));
    EXPECT_TRUE(SincAtuaAliquota(md, 1, QStringLiteral("045"), QStringLiteral("123")));
    EXPECT_FALSE(existe(nome));
    escrever(nome, QStringLiteral("|ALIQUOTA|\r\n000001 F\r\n000002 1"));
    prompter.esperarMensagemContendo(QStringLiteral("incompleto"));
    EXPECT_FALSE(SincAtuaAliquota(md, 1, QStringLiteral("045"), QStringLiteral("123")));
    EXPECT_TRUE(existe(nome));
    EXPECT_EQ(ler(QStringLiteral("SELECT PRO_ST FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1")).asString(), QStringLiteral("X"));
}

// ---- Stock ----

TEST_F(AtualizacaoTest, PosicaoDeEstoque)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO) VALUES (1, 77, 'Pão')"));
    const QString nome = QStringLiteral("est000000123.045");
    const QString arquivo = QStringLiteral("|ESTPOSICAO|\r\n000000077 12.5\r\n000099999 3\r\n");
    for (int vez = 0; vez < 2; ++vez) {
        escrever(nome, arquivo);
        ASSERT_TRUE(SincAtuaEstoque(md, 123, 45));
        EXPECT_FALSE(existe(nome));
    }
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM ESTPOSICAODIAANT WHERE LOJ_CODIGO = 1 AND ITE_CODIGO = 77")).asInteger(), 1);
    EXPECT_EQ(ler(QStringLiteral("SELECT POS_QTDE FROM ESTPOSICAODIAANT WHERE LOJ_CODIGO = 1 AND ITE_CODIGO = 77")).asCurrency(), Currency::fromRaw(125000));
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM ESTPOSICAODIAANT WHERE ITE_CODIGO = 99999")).asInteger(), 0);
    // A quantity with a decimal comma: the whole file is refused and kept.
    escrever(nome, QStringLiteral("|ESTPOSICAO|\r\n000000077 1,5\r\n"));
    prompter.esperarMensagemContendo(QStringLiteral("quantidade inválidos"));
    EXPECT_FALSE(SincAtuaEstoque(md, 123, 45));
    EXPECT_TRUE(existe(nome));
    EXPECT_EQ(ler(QStringLiteral("SELECT POS_QTDE FROM ESTPOSICAODIAANT WHERE LOJ_CODIGO = 1 AND ITE_CODIGO = 77")).asCurrency(), Currency::fromRaw(125000));
}

// ---- Promotions ----

QString promocoes()
{
    return QStringLiteral("|PROMOCAO|\r\n")
         + linha({{1, QStringLiteral("000010")}, {16, QStringLiteral("S")}, {17, QStringLiteral("Combo do Mês")}, {117, QStringLiteral("20250101")},
                  {125, QStringLiteral("20251231")}, {133, QStringLiteral("SNNNNNSN")}})
         + QStringLiteral("\r\n|OPCAO|\r\n")
         + linha({{1, QStringLiteral("000000100")}, {10, QStringLiteral("000010")}, {25, QStringLiteral("Opção registrada")}, {125, QStringLiteral("000000001")}})
         + QStringLiteral("\r\n")
         + linha({{1, QStringLiteral("000000101")}, {10, QStringLiteral("000010")}, {25, QStringLiteral("Opção futura")}, {125, QStringLiteral("000004444")}})
         + QStringLiteral("\r\n|CUPOMPROMOCIONAL|\r\n")
         + linha({{1, QStringLiteral("000000900")}, {10, QStringLiteral("000010")}, {16, QStringLiteral("000000100")}, {25, QStringLiteral("ABC123")},
                  {45, QStringLiteral("N")}, {46, QStringLiteral("N")}})
         + QStringLiteral("\r\n");
}

// The last promotion file fails (the same promotion twice in it): its products still go to the
// operator with the run's earlier ones, and the update time is recorded; the result stays false
// and the failed file waits in the folder.
TEST_F(AtualizacaoTest, UltimoArquivoDePromocaoComFalhaAindaMostraOsProdutos)
{
    escrever(QStringLiteral("prm000000123_1.045"), promocoes());
    const QString promocao20 = linha({{1, QStringLiteral("000020")}, {16, QStringLiteral("S")}, {17, QStringLiteral("Outra")},
                                      {117, QStringLiteral("20250101")}, {125, QStringLiteral("20251231")}, {133, QStringLiteral("SSSSSSSN")}});
    escrever(QStringLiteral("prm000000123_2.045"),
             QStringLiteral("|OPCAO|\r\n")
                 + linha({{1, QStringLiteral("000000200")}, {10, QStringLiteral("000010")}, {25, QStringLiteral("Outra opção")}, {125, QStringLiteral("000005555")}})
                 + QStringLiteral("\r\n|PROMOCAO|\r\n") + promocao20 + QStringLiteral("\r\n") + promocao20 + QStringLiteral("\r\n"));
    const QString aviso = QStringLiteral("Existem produtos no Sincronismo de Promoção, que não estão cadastrados. Verifique! Código(s): ");
    prompter.esperarMensagem(aviso + QStringLiteral("4444"));
    prompter.esperarMensagem(aviso + QStringLiteral("4444 | 5555"));
    EXPECT_FALSE(SincAtuaPromocao(md, 1, QStringLiteral("045"), QStringLiteral("123")));
    EXPECT_TRUE(prompter.semRespostasPendentes());
    EXPECT_FALSE(existe(QStringLiteral("prm000000123_1.045")));
    EXPECT_TRUE(existe(QStringLiteral("prm000000123_2.045")));
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPROMOCAOOPCAO WHERE LOJ_CODIGO = 1 AND POP_CONTROLE = 200")).asInteger(), 0);
    EXPECT_FALSE(MDSettings(md).LerConfiguracao(QStringLiteral("CFG_DATAHORAULTIATUAPROM")).isEmpty());
}

TEST_F(AtualizacaoTest, PromocaoCampoACampoEDuasVezes)
{
    const QString nome = QStringLiteral("prm000000123_1.045");
    const QString aviso = QStringLiteral("Existem produtos no Sincronismo de Promoção, que não estão cadastrados. Verifique! Código(s): 4444");
    // The first file inserts; the second (the same promotion, now known) updates.
    escrever(nome, promocoes());
    prompter.esperarMensagem(aviso);
    ASSERT_TRUE(SincAtuaPromocao(md, 1, QStringLiteral("045"), QStringLiteral("123")));
    EXPECT_FALSE(existe(nome));
    EXPECT_EQ(ler(QStringLiteral("SELECT PRM_NOME || PRM_ATIVO || PRM_DTINI || PRM_DTVAL || PRM_DOM || PRM_SEG || PRM_SAB || PRM_FERIADO FROM CADPROMOCAO "
                                 "WHERE LOJ_CODIGO = 1 AND PRM_CONTROLE = 10")).asString(),
              QStringLiteral("Combo do MêsS2025-01-012025-12-31SNSN"));
    EXPECT_EQ(ler(QStringLiteral("SELECT PRO_CODIGO FROM CADPROMOCAOOPCAO WHERE LOJ_CODIGO = 1 AND POP_CONTROLE = 100")).asInteger(), 1);
    EXPECT_TRUE(ler(QStringLiteral("SELECT PRO_CODIGO FROM CADPROMOCAOOPCAO WHERE LOJ_CODIGO = 1 AND POP_CONTROLE = 101")).isNull());
    EXPECT_EQ(ler(QStringLiteral("SELECT POP_CODPRODUTONCAD FROM CADPROMOCAOOPCAO WHERE LOJ_CODIGO = 1 AND POP_CONTROLE = 101")).asInteger(), 4444);
    EXPECT_EQ(ler(QStringLiteral("SELECT CUP_CODIGO || POP_CONTROLE || CUP_CONSUMIDO FROM CADPROMOCAOCUPOM WHERE LOJ_CODIGO = 1 AND CUP_CONTROLE = 900")).asString(),
              QStringLiteral("ABC123100N"));
    EXPECT_FALSE(MDSettings(md).LerConfiguracao(QStringLiteral("CFG_DATAHORAULTIATUAPROM")).isEmpty());

    // The store consumed the coupon; the head office sends the same file again.
    executar(QStringLiteral("UPDATE CADPROMOCAOCUPOM SET CUP_CONSUMIDO = 'S' WHERE LOJ_CODIGO = 1 AND CUP_CONTROLE = 900"));
    escrever(nome, promocoes());
    prompter.esperarMensagem(aviso);
    ASSERT_TRUE(SincAtuaPromocao(md, 1, QStringLiteral("045"), QStringLiteral("123")));
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPROMOCAO WHERE LOJ_CODIGO = 1 AND PRM_CONTROLE = 10")).asInteger(), 1);
    EXPECT_EQ(ler(QStringLiteral("SELECT CUP_CONSUMIDO FROM CADPROMOCAOCUPOM WHERE LOJ_CODIGO = 1 AND CUP_CONTROLE = 900")).asString(), QStringLiteral("S"));

    // A file of another kind is discarded unapplied.
    escrever(nome, QStringLiteral("|PRODUTO|\r\n000010\r\n"));
    prompter.esperarMensagemContendo(QStringLiteral("foi descartado"));
    EXPECT_TRUE(SincAtuaPromocao(md, 1, QStringLiteral("045"), QStringLiteral("123")));
    EXPECT_FALSE(existe(nome));
}

// ---- Through the exchange ----

// Done when: the product, promotion, tax-rate and stock updates received from the head office's
// stand-in are applied; a tampered product file is refused and changes nothing.
TEST_F(AtualizacaoTest, RecebidosDaMatrizEAplicados)
{
    QTemporaryDir tabelas;
    auto arquivo = [&](const QString &nome, const QString &conteudo) {
        QFile f(QDir(tabelas.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo.toLatin1());
    };
    arquivo(QStringLiteral("PRODUTO.045"), identificacao() + catalogo());
    arquivo(QStringLiteral("aliq000000123.045"), QStringLiteral("|ALIQUOTA|\r\n000502 F\r\n"));
    arquivo(QStringLiteral("est000000123.045"), QStringLiteral("|ESTPOSICAO|\r\n000000077 4.25\r\n"));
    arquivo(QStringLiteral("prm000000123_1.045"), promocoes());
    {
        MatrizSim m({QStringLiteral("--tabelas"), tabelas.path()});
        apontarPara(m);
        Matriz::Resultado r;
        ASSERT_TRUE(Sincronismo::ExecutarTabelas(md, 1, true, r)) << r.erro.toStdString();
        EXPECT_EQ(r.recebidos.size(), 4) << r.recebidos.join(QLatin1Char(',')).toStdString();
        ASSERT_TRUE(atualizar().aplicado);
        ASSERT_TRUE(SincAtuaAliquota(md, 1, QStringLiteral("045"), QStringLiteral("123")));
        prompter.permitirMensagem(QStringLiteral("Existem produtos no Sincronismo de Promoção, que não estão cadastrados. Verifique! Código(s): 4444"));
        prompter.permitirMensagem(QStringLiteral("Existem produtos no Sincronismo de Promoção, que estão Inativos. Verifique! Código(s): 1"));
        ASSERT_TRUE(SincAtuaPromocao(md, 1, QStringLiteral("045"), QStringLiteral("123")));
        ASSERT_TRUE(SincAtuaEstoque(md, 123, 45));
    }
    EXPECT_EQ(ler(QStringLiteral("SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 501")).asString(), QStringLiteral("X-Açaí"));
    EXPECT_EQ(ler(QStringLiteral("SELECT PRO_ST FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 502")).asString(), QStringLiteral("F"));
    EXPECT_EQ(ler(QStringLiteral("SELECT POS_QTDE FROM ESTPOSICAODIAANT WHERE LOJ_CODIGO = 1 AND ITE_CODIGO = 77")).asCurrency(), Currency::fromRaw(42500));
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPROMOCAOCUPOM WHERE LOJ_CODIGO = 1 AND CUP_CODIGO = 'ABC123'")).asInteger(), 1);
    EXPECT_EQ(QDir(pasta()).entryList({QStringLiteral("*.045")}, QDir::Files), QStringList());

    // The same head office, its product file changed after signing: refused, nothing changed.
    const QString antes = estado();
    MatrizSim adulterada({QStringLiteral("--tabelas"), tabelas.path(), QStringLiteral("--adulterar")});
    apontarPara(adulterada);
    Matriz::Resultado r;
    ASSERT_TRUE(Sincronismo::ExecutarTabelas(md, 1, false, r)) << r.erro.toStdString();
    prompter.esperarMensagem(QStringLiteral("O arquivo de atualização de tabelas foi alterado manualmente."));
    EXPECT_FALSE(atualizar().aplicado);
    EXPECT_EQ(estado(), antes);
    EXPECT_TRUE(existe(QStringLiteral("PRODUTO.045")));
}

// The cash opening's day-start run applies what waits in the exchange folder and is silent on a
// day the head office sent nothing; a refused product file stays and the others still apply.
TEST_F(AtualizacaoTest, InicioDoDiaAplicaOQueAguardaNaPasta)
{
    ASSERT_TRUE(AtualizacoesInicioDia(md, 1)); // nothing waiting: no message, nothing changed
    prompter.verificarPendentes();

    executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_ST = 'X' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1"));
    escrever(nomeProduto(), AssinaturaTabelas::assinar(identificacao() + catalogo()));
    escrever(QStringLiteral("aliq000000123.045"), QStringLiteral("|ALIQUOTA|\r\n000001 F\r\n"));
    ASSERT_TRUE(AtualizacoesInicioDia(md, 1));
    EXPECT_EQ(ler(QStringLiteral("SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 501")).asString(), QStringLiteral("X-Açaí"));
    EXPECT_EQ(ler(QStringLiteral("SELECT PRO_ST FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1")).asString(), QStringLiteral("F"));
    EXPECT_FALSE(existe(nomeProduto()));
    EXPECT_FALSE(existe(QStringLiteral("aliq000000123.045")));

    // A product file changed after signing is refused and kept; the tax-rate file beside it applies.
    QString adulterado = AssinaturaTabelas::assinar(identificacao() + catalogo());
    adulterado.replace(QStringLiteral("0000001250"), QStringLiteral("0000000125"));
    escrever(nomeProduto(), adulterado);
    escrever(QStringLiteral("aliq000000123.045"), QStringLiteral("|ALIQUOTA|\r\n000001 S\r\n"));
    prompter.esperarMensagem(QStringLiteral("O arquivo de atualização de tabelas foi alterado manualmente."));
    EXPECT_FALSE(AtualizacoesInicioDia(md, 1));
    EXPECT_TRUE(existe(nomeProduto()));
    EXPECT_FALSE(existe(QStringLiteral("aliq000000123.045")));
    EXPECT_EQ(ler(QStringLiteral("SELECT PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 501 AND PNI_NIVEL = 1")).asCurrency(), Currency::fromRaw(125000));
    EXPECT_EQ(ler(QStringLiteral("SELECT COALESCE(PRO_ST, '') FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1")).asString(), QString());
}

// A table download that brought products leads to the product configuration assistant; the
// catalogue stays due to the tab-card cash server.
// After the table update of the communication menu: the catalogue goes to the tab cards' cash
// server where the store has one and is marked synchronised unless that copy failed; a download
// that brought products opens the configuration assistant.
TEST_F(AtualizacaoTest, ADownloadThatBroughtProductsOpensTheAssistant)
{
    Gancho<void()> &assistente = AberturaServicos::instancia().configProdutoGeral;
    GanchosComunicacao &g = GanchosComunicacao::instancia();
    const Gancho<void()> antes = assistente;
    const auto antesCopia = g.sincronizarProdutosServidorCaixa;
    const auto antesMarca = g.configurarProdutoSincronizado;
    int chamadas = 0, copias = 0;
    bool copiaOk = true;
    QStringList marcas;
    assistente = [&chamadas] { ++chamadas; };
    g.sincronizarProdutosServidorCaixa = [&] { ++copias; return copiaOk; };
    g.configurarProdutoSincronizado = [&marcas](const QString &f) { marcas << f; };
    prompter.permitirMensagem(kAguardeProcessando);
    struct Caso
    {
        const char *marca, *servidorCaixa;
        bool copia;
        int assistente, copias;
        const char *marcado;
    };
    const Caso casos[] = {
        {"N", "N", true, 1, 0, "S"}, // new products: the assistant, the catalogue marked
        {"S", "N", true, 0, 0, "S"},
        {"N", "S", true, 1, 1, "S"}, // copied to the cash server, then marked
        {"N", "S", false, 1, 1, ""}, // the copy failed: the catalogue stays due
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.marca) + c.servidorCaixa + (c.copia ? "+" : "-"));
        chamadas = copias = 0;
        copiaOk = c.copia;
        marcas.clear();
        for (const auto &[chave, valor] : {std::pair{"CFG_SCXPRODUTOSINCRONIZADO", c.marca}, std::pair{"CFG_CARTRABSERVIDORCAIXA", c.servidorCaixa}})
            executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (:L, :C, :V) "
                                    "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                     {{"L", MDIdentity(md).iLOJ_CODIGO}, {"C", QString::fromLatin1(chave)}, {"V", QString::fromLatin1(valor)}});
        aoAbrirModal(QStringLiteral("frmComuSincAtuaProd"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        AtualizacaoTabelasMenu();
        EXPECT_EQ(chamadas, c.assistente);
        EXPECT_EQ(copias, c.copias);
        EXPECT_EQ(marcas.join(QLatin1Char(',')), QString::fromLatin1(c.marcado));
    }
    assistente = antes;
    g.sincronizarProdutosServidorCaixa = antesCopia;
    g.configurarProdutoSincronizado = antesMarca;
}

// After the product-update screen closes, the table update of the communication menu writes the
// fiscal-rules version into the main menu's footer and copies the reference products' data to
// the products that name them, whatever the screen did.
TEST_F(AtualizacaoTest, TheTableUpdateRefreshesTheMenuVersionAndTheDerivedProducts)
{
    for (int p : {701, 702})
        executar(QStringLiteral("UPDATE OR INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_ATIVO, PRO_UNIDADE) VALUES (1, :P, :D, 'S', 'UN') "
                                "MATCHING (LOJ_CODIGO, PRO_CODIGO)"),
                 {{"P", p}, {"D", QStringLiteral("Produto %1").arg(p)}});
    executar(QStringLiteral("UPDATE CADPRODUTO SET PIS_CST = '01' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 701"));
    executar(QStringLiteral("UPDATE CADPRODUTO SET PIS_CST = '49', PRO_CODIGOREFERENCIA = 701 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 702"));
    QWidget menu;
    auto *versao = new QLabel(QStringLiteral("?"), &menu);
    versao->setObjectName(QStringLiteral("lblMendroVersao"));
    menu.show();
    GanchosComunicacao &g = GanchosComunicacao::instancia();
    const auto antesMarca = g.configurarProdutoSincronizado;
    g.configurarProdutoSincronizado = [](const QString &) {};
    prompter.permitirMensagem(kAguardeProcessando);
    aoAbrirModal(QStringLiteral("frmComuSincAtuaProd"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    AtualizacaoTabelasMenu();
    g.configurarProdutoSincronizado = antesMarca;
    EXPECT_EQ(versao->text(), Untfuncoes::TextoVersaoPAF(MDConfigFiscal(md).gr_VersSistPAF));
    EXPECT_EQ(ler(QStringLiteral("SELECT PIS_CST FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 702")).asString(), QStringLiteral("01"));
}

// The table update of the communication menu offers the promotions only to a store with an
// active loyalty programme: an inactive one does not count.
TEST_F(AtualizacaoTest, TheTableUpdateOffersPromotionsOnlyForAnActiveLoyaltyProgramme)
{
    GanchosComunicacao &g = GanchosComunicacao::instancia();
    const auto antesMarca = g.configurarProdutoSincronizado;
    g.configurarProdutoSincronizado = [](const QString &) {};
    prompter.permitirMensagem(kAguardeProcessando);
    executar(QStringLiteral("DELETE FROM CADPROGRAMAFIDELIDADE"));
    for (const auto &[ativo, promocoes] : {std::pair{"N", false}, std::pair{"S", true}}) {
        SCOPED_TRACE(ativo);
        executar(QStringLiteral("UPDATE OR INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) VALUES (1, 77, 'Clube', :A) "
                                "MATCHING (LOJ_CODIGO, FID_CODIGO)"),
                 {{"A", QString::fromLatin1(ativo)}});
        int vistas = 0;
        aoAbrirModal(QStringLiteral("frmComuSincAtuaProd"), [&](QWidget *w) {
            ++vistas;
            auto *painel = w->findChild<QWidget *>(QStringLiteral("pnlPromocao"));
            EXPECT_TRUE(painel && painel->isHidden() != promocoes);
            static_cast<QDialog *>(w)->reject();
        });
        AtualizacaoTabelasMenu();
        EXPECT_EQ(vistas, 1);
    }
    g.configurarProdutoSincronizado = antesMarca;
}

// The update screen closes with the footer of the fiscal menu's button; its progress window
// brings the dimmed backdrop up with it and takes it away when it goes, and shows its moving
// picture.
TEST_F(AtualizacaoTest, TheUpdateScreensFooterAndTheProgressWindowsBackdrop)
{
    TfrmComuSincAtuaProd tela(true);
    auto *rodape = tela.findChild<QWidget *>(QStringLiteral("pnlRodape"));
    ASSERT_TRUE(rodape);
    EXPECT_TRUE(rodape->findChild<QWidget *>(QStringLiteral("btnMenuFiscal")));
    const int camadas = Untfuncoes::ProfundidadeAlphaBlend();
    {
        TfrmComuSincAtuaProdAnda andamento;
        EXPECT_EQ(Untfuncoes::ProfundidadeAlphaBlend(), camadas + 1);
        EXPECT_TRUE(andamento.findChild<QWidget *>(QStringLiteral("imgAnimacao")));
    }
    EXPECT_EQ(Untfuncoes::ProfundidadeAlphaBlend(), camadas);
}

TEST(VersaoMenuPrincipal, OneCharacterTakesADecimal)
{
    const std::pair<double, const char *> casos[] = {{2.0, "2.0"}, {5.0, "5.0"}, {5.6, "5.6"}, {5.61, "5.61"}, {10.0, "10"}};
    for (const auto &[v, texto] : casos)
        EXPECT_EQ(Untfuncoes::TextoVersaoPAF(v), QString::fromLatin1(texto)) << v;
}

// The communication menus' hints: each begins with the button's two digits, which the typed
// digits go by ("04" reaches the updater search, whose hint reads "04 - Backup").
TEST_F(AtualizacaoTest, TheCommunicationMenusHintsBeginWithTwoDigits)
{
    TfrmMenuComunicacao menu;
    QStringList dicas;
    for (MendroBtnMenu *b : menu.botoes())
        dicas << b->hint();
    EXPECT_EQ(dicas.join(QLatin1Char(',')), QStringLiteral("01,02,03,04 - Backup,05,06,07,08,09,10,11,12,13,14,15"));
    menu.show();
    for (int tecla : {Qt::Key_0, Qt::Key_4})
        TMenuPadrao::FocoMenu(&menu, tecla);
    ASSERT_TRUE(menu.focusWidget());
    EXPECT_EQ(menu.focusWidget()->objectName(), QStringLiteral("btnMendroUpdate"));
    TfrmMenuComunicacaoHmlg reduzido;
    dicas.clear();
    for (MendroBtnMenu *b : reduzido.botoes())
        dicas << b->hint();
    EXPECT_EQ(dicas, (QStringList{QStringLiteral("06"), QStringLiteral("05"), QStringLiteral("08 - Ato Cotepe 35/2005")}));
}

// Pictures of the update screen and its progress window for the guide (MENDRO_CAPTURAS=<folder>).
TEST_F(AtualizacaoTest, Capturas)
{
    const QString destino = qEnvironmentVariable("MENDRO_CAPTURAS");
    if (destino.isEmpty())
        GTEST_SKIP() << "MENDRO_CAPTURAS not set";
    escrever(nomeProduto(), AssinaturaTabelas::assinar(identificacao() + catalogo()));
    ASSERT_TRUE(atualizar().aplicado);
    TfrmComuSincAtuaProd tela(true);
    ASSERT_TRUE(tela.preencherLojas());
    tela.AtuaInfoUltiAtua();
    tela.adjustSize();
    tela.show();
    QApplication::processEvents();
    EXPECT_TRUE(tela.grab().save(QDir(destino).filePath(QStringLiteral("atualizacao-tabelas.png"))));
    TfrmComuSincAtuaProdAnda andamento;
    andamento.abrir(QStringLiteral("Sincronismo - Atualização de Produto"), QStringLiteral("Atualização de Produtos"));
    andamento.status(QStringLiteral("Atualizando o cadastro de produto de venda"));
    andamento.posicao(42);
    andamento.adjustSize();
    EXPECT_TRUE(andamento.grab().save(QDir(destino).filePath(QStringLiteral("atualizacao-tabelas-andamento.png"))));
    andamento.fechar();
}

} // namespace
