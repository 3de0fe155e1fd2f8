// The Dotz points report: its period checks, the points summed per day from the sales carrying a
// card, and its text in the file's 80 columns and on a 40-column thermal printer.
#include "FidelidadeTeste.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "kit/ShellHooks.h"
#include "loyalty/RelatorioDotz.h"
#include "loyalty/ui/TextoRelDotz.h"
#include "loyalty/ui/TfrmMenuDotz.h"
#include "loyalty/ui/TfrmQurmComu.h"
#include "loyalty/ui/TfrmRelDotz.h"
#include "support/Modal.h"
#include "printing/ArquivoImpressao.h"
#include "printing/tImpressora.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QPushButton>
#include <functional>

namespace {

Currency valorRel(double v) { return Currency::fromDouble(v); }

} // namespace

TEST(RelatorioDotz, ThePeriodIsAtMost31DaysAndInOrder)
{
    struct Caso { QDate inicio, fim; const char *mensagem; };
    const Caso casos[] = {
        {{2026, 1, 1}, {2026, 2, 1}, nullptr}, // 31 days between them
        {{2026, 1, 1}, {2026, 2, 2}, "Período máximo para consulta é de 31 dias."},
        {{2026, 1, 2}, {2026, 1, 1}, "Data final deve ser maior ou igual a data inicial."},
        {{}, {2026, 1, 1}, "Data inicial inválida."},
        {{2026, 1, 1}, {}, "Data final inválida."},
        {{2026, 3, 5}, {2026, 3, 5}, nullptr},
    };
    for (const Caso &k : casos) {
        ScriptedPrompter prompter;
        if (k.mensagem)
            prompter.esperarMensagem(QString::fromUtf8(k.mensagem));
        EXPECT_EQ(RelatorioDotz::ValidarPeriodo(k.inicio, k.fim), k.mensagem == nullptr) << k.inicio.toString().toStdString();
    }
}

class RelDotzTeste : public FidelidadeTeste
{
protected:
    void vendaDotz(const QDate &dia, int controle, double total, bool cartao, const QString &situacao = QStringLiteral("F"))
    {
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_VLRTOTAL, PDV_CODIGO, CAI_ABERTURA, "
                                "VEN_DOTZID) VALUES (1, :D, :V, :S, :T, 1, 1, :C)"),
                 {{"D", dia}, {"V", controle}, {"S", situacao}, {"T", valorRel(total)},
                  {"C", cartao ? SqlValue(Untfuncoes::Criptografar(QStringLiteral("6367000000000012"), U_cipher::chaveBasica())) : SqlValue()}});
    }
};

TEST_F(RelDotzTeste, ThePointsOfTheSalesWithACardAreSummedPerDay)
{
    const QDate ontem = Dia.addDays(-1);
    vendaDotz(ontem, 1, 25.00, true);  // 50
    vendaDotz(ontem, 2, 10.60, true);  // 10
    vendaDotz(ontem, 3, 99.00, false); // no card
    vendaDotz(Dia, 4, 24.99, true);    // 24
    vendaDotz(Dia, 5, 80.00, true, QStringLiteral("C"));
    vendaDotz(Dia.addDays(1), 6, 30.00, true); // after the period
    QList<RelatorioDotz::PontosDia> dias;
    ASSERT_TRUE(RelatorioDotz::Consultar(md, 1, ontem.addDays(-3), Dia, dias));
    ASSERT_EQ(dias.size(), 2);
    EXPECT_EQ(dias[0].data, ontem);
    EXPECT_EQ(dias[0].pontos, 60);
    EXPECT_EQ(dias[1].data, Dia);
    EXPECT_EQ(dias[1].pontos, 24);
}

TEST(TextoRelDotz, TheFileIsEightyColumnsAndAThermalPrinterGetsItsFeedAndCutter)
{
    const TextoRelDotz::Cabecalho cab{QStringLiteral("001 - LOJA DEMO"), {2026, 5, 1}, {2026, 5, 14},
                                      QDateTime({2026, 5, 15}, {9, 30, 5})};
    const QList<RelatorioDotz::PontosDia> dias{{{2026, 5, 13}, 60}, {{2026, 5, 14}, 1234567}};
    ArquivoImpressao F;
    F.abrirMemoria();
    TextoRelDotz::Escrever(F, 80, cab, dias, nullptr);
    F.fechar();
    const QString tracos = QString(80, QLatin1Char('-'));
    QStringList linhas = QString::fromLatin1(F.conteudo()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.first().isEmpty())
        linhas.removeFirst(); // the job starts with the line feed of its first line
    const QStringList esperado{
        QString(32, QLatin1Char(' ')) + QStringLiteral("001 - LOJA DEMO") + QString(33, QLatin1Char(' ')),
        QString(20, QLatin1Char(' ')) + QStringLiteral("RELATORIO DE PONTUACAO DE EMISSAO - DOTZ") + QString(20, QLatin1Char(' ')),
        QStringLiteral("Data..: 15/05/2026") + QString(15, QLatin1Char(' ')) + QStringLiteral("Hora..: 09:30:05")
            + QString(22, QLatin1Char(' ')) + QStringLiteral("Pag.: 001"),
        tracos,
        QStringLiteral("Periodo: 01/05/2026 a 14/05/2026"),
        tracos,
        QStringLiteral("DATA             PONTUACAO"),
        tracos,
        QStringLiteral("13/05/2026 ") + QStringLiteral("60").rightJustified(15) + QLatin1Char(' '),
        QStringLiteral("14/05/2026 ") + QStringLiteral("1.234.567").rightJustified(15) + QLatin1Char(' '),
        tracos,
        QStringLiteral("TOTAL:     ") + QStringLiteral("1.234.627").rightJustified(15),
        tracos,
        QStringLiteral("\f"),
    };
    ASSERT_GE(linhas.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(linhas[i].trimmed(), esperado[i].trimmed()) << i;
    EXPECT_EQ(linhas[8], esperado[8]); // the day's columns: the date in 10, a blank, the points in 15, a blank
    EXPECT_EQ(linhas[9].size(), 27);

    // A 40-column thermal printer: its header, three feed lines (the last a "."), its cutter.
    tImpressora termica;
    termica.Termica = QStringLiteral("S");
    termica.TipoColuna = 1;
    termica.AjusteBobina = 3;
    termica.CMDGuilhotina = QStringLiteral("\x1bm");
    ArquivoImpressao T;
    T.abrirMemoria();
    TextoRelDotz::Escrever(T, TextoRelDotz::Largura(termica), cab, dias, &termica);
    T.fechar();
    const QString texto = QString::fromLatin1(T.conteudo());
    EXPECT_TRUE(texto.contains(QString(40, QLatin1Char('-')) + QStringLiteral("\r\n")));
    EXPECT_FALSE(texto.contains(QString(41, QLatin1Char('-'))));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\n\r\n.\r\n\x1bm"))) << texto.right(12).toStdString();
    EXPECT_FALSE(texto.contains(QLatin1Char('\f')));
}

TEST_F(RelDotzTeste, TheScreenShowsTheTextReportAndRefusesAPeriodOfMoreThan31Days)
{
    md.sUSU_NOME = QStringLiteral("GERENTE");
    executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'LOJA DEMO') MATCHING (LOJ_CODIGO)"));
    md.sPathExecApli = pasta.path();
    md.sPathTMPRelatorio = pasta.filePath(QStringLiteral("TmpRel"));
    executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                            "VALUES (1, 'GERENTE', 'FRMRELDOTZ', '2') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)"));
    vendaDotz(Dia, 4, 30.00, true);
    vendaDotz(Dia, 5, 10.00, true);
    auto &ver = TfrmRelDotz::Ganchos::instancia().visualizarRelatorio;
    const auto original = ver;
    QString mostrado, titulo, arquivo;
    ver = [&](const QString &a, const QString &t, const QString &) {
        arquivo = a;
        titulo = t;
        QFile f(a);
        if (f.open(QIODevice::ReadOnly))
            mostrado = QString::fromLatin1(f.readAll());
    };
    prompter.esperarMensagem(QStringLiteral("Período máximo para consulta é de 31 dias."))
        .responder(false, QStringLiteral("Confirma a impressão?"));
    aoAbrirModal(QStringLiteral("frmRelDotz"), [this](QWidget *w) {
        auto *ini = w->findChild<QDateEdit *>(QStringLiteral("dedInicial"));
        auto *fim = w->findChild<QDateEdit *>(QStringLiteral("dedFinal"));
        ini->setDate(Dia.addDays(-32));
        fim->setDate(Dia);
        w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
        ini->setDate(Dia.addDays(-31));
        tecla(w, Qt::Key_F6);
        tecla(w, Qt::Key_F7);
    });
    TfrmRelDotz::ExibirForm();
    ver = original;
    EXPECT_EQ(titulo, QStringLiteral("RELATÓRIO DE PONTUAÇÃO DE EMISSÃO - DOTZ"));
    EXPECT_TRUE(mostrado.contains(QStringLiteral("14/05/2026 ") + QStringLiteral("70").rightJustified(15) + QStringLiteral(" \r\n")))
        << mostrado.toStdString();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("TOTAL:     ") + QStringLiteral("70").rightJustified(15)));
    EXPECT_FALSE(arquivo.isEmpty());
    EXPECT_FALSE(QFile::exists(arquivo)); // the text file does not outlive the report
}

// The day-file screen opens only on the stores the user may open it on, working on the store
// chosen: without the right nothing opens; with it the store panel shows the store, locked in a
// single-store installation, and the days listed are that store's.
TEST_F(RelDotzTeste, TheDayFileScreenOpensOnTheStoresTheUserMayUse)
{
    md.sUSU_NOME = QStringLiteral("CAIXA");
    md.bMultiLoja = false;
    executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'LOJA DEMO') MATCHING (LOJ_CODIGO)"));
    EXPECT_FALSE(TfrmGerarArqDotz::ExibirForm()); // no right: no screen (a dialog would fail the test)

    executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                            "VALUES (1, 'CAIXA', 'FRMGERARARQDOTZ', '2') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)"));
    for (const QDate &d : {Dia.addDays(-1), Dia})
        executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO, CAI_DOTZEXPORTADO) VALUES (1, :D, 'N', 'N')"),
                 {{"D", d}});
    md.iLOJ_CODIGO = 0;
    QString loja;
    bool travada = false;
    QList<Qt::CheckState> marcas;
    QStringList linhas;
    QString textoStatus;
    int menus = 0;
    Untfuncoes::RegistrarMenuFiscal([&menus] { ++menus; });
    const auto semMenu = qScopeGuard([] { Untfuncoes::RegistrarMenuFiscal({}); });
    aoAbrirModal(QStringLiteral("frmGerarArqDotz"), [&](QWidget *w) {
        auto *cbx = w->findChild<QComboBox *>(QStringLiteral("cbxLoja"));
        ASSERT_NE(cbx, nullptr);
        loja = cbx->currentText();
        travada = !cbx->isEnabled();
        w->findChild<QDateEdit *>(QStringLiteral("dedInicial"))->setDate(Dia.addDays(-1));
        w->findChild<QDateEdit *>(QStringLiteral("dedFinal"))->setDate(Dia);
        tecla(w, Qt::Key_F2);
        // "Selecionar Tudo [F6]" ticks every day, however often it is pressed.
        tecla(w, Qt::Key_F6);
        tecla(w, Qt::Key_F6);
        auto *lista = w->findChild<QListWidget *>(QStringLiteral("lbxDatas"));
        for (int i = 0; lista && i < lista->count(); ++i) {
            marcas << lista->item(i)->checkState();
            linhas << lista->item(i)->text();
        }
        // The status bar opens the fiscal menu when clicked, as F12 does.
        if (auto *status = w->findChild<QLabel *>(QStringLiteral("sbStatus"))) {
            textoStatus = status->text();
            const QPointF meio(status->width() / 2.0, status->height() / 2.0);
            QMouseEvent solto(QEvent::MouseButtonRelease, meio, status->mapToGlobal(meio), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(status, &solto);
        }
        tecla(w, Qt::Key_F12);
        tecla(w, Qt::Key_F7);
    });
    EXPECT_FALSE(TfrmGerarArqDotz::ExibirForm());
    EXPECT_TRUE(loja.startsWith(QStringLiteral("001"))) << loja.toStdString();
    EXPECT_TRUE(travada);
    EXPECT_EQ(md.iLOJ_CODIGO, 1);
    EXPECT_EQ(marcas, (QList<Qt::CheckState>{Qt::Checked, Qt::Checked}));
    // Each line the date and its three blanks, then whether the day was exported.
    EXPECT_EQ(linhas, (QStringList{Dia.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   NÃO"),
                                   Dia.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   NÃO")}));
    EXPECT_EQ(textoStatus, QStringLiteral("F12 - Menu Fiscal"));
    EXPECT_EQ(menus, 2);
}

// Enter on the initial date moves to the final date and Enter there runs the query on both
// date-list screens (the Dotz day files and the pending loyalty data), as "Consultar [F2]" does:
// here each tells that the period has nothing. A click elsewhere leaves the initial date for the
// control clicked.
TEST_F(RelDotzTeste, EnterOnTheDatesMovesOnAndRunsTheQueryAndAClickGoesWhereItWasMade)
{
    md.sUSU_NOME = QStringLiteral("CAIXA");
    executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'LOJA DEMO') MATCHING (LOJ_CODIGO)"));
    executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                            "VALUES (1, 'CAIXA', 'FRMGERARARQDOTZ', '2') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)"));
    md.iLOJ_CODIGO = 1;
    const struct
    {
        const char *tela, *aviso;
        std::function<bool()> abrir;
    } telas[] = {
        {"frmGerarArqDotz", "Período sem participação na promoção Dotz.", [] { return TfrmGerarArqDotz::ExibirForm(); }},
        {"frmQurmComu", "Período sem movimentação.", [] { return TfrmQurmComu::ExibirForm(); }},
    };
    for (const auto &t : telas) {
        SCOPED_TRACE(t.tela);
        const QString aviso = QString::fromUtf8(t.aviso);
        prompter.esperarMensagem(aviso);
        bool consultou = false, consultouAntes = true, noFinal = false, naLista = false;
        aoAbrirModal(QString::fromLatin1(t.tela), [&](QWidget *w) {
            auto *ini = w->findChild<QDateEdit *>(QStringLiteral("dedInicial"));
            auto *fim = w->findChild<QDateEdit *>(QStringLiteral("dedFinal"));
            auto *lista = w->findChild<QListWidget *>(QStringLiteral("lbxDatas"));
            // A click on the list while the initial date has the focus: the focus the window
            // system's press gives the list (a synthetic press gives none).
            ini->setFocus(Qt::TabFocusReason);
            lista->setFocus(Qt::MouseFocusReason);
            esvaziarEventos();
            naLista = lista->hasFocus();
            ini->setFocus(Qt::TabFocusReason);
            tecla(w, Qt::Key_Return);
            noFinal = fim->hasFocus();
            consultouAntes = prompter.textos().contains(aviso);
            tecla(w, Qt::Key_Return);
            consultou = prompter.textos().contains(aviso);
            static_cast<QDialog *>(w)->reject();
        });
        EXPECT_FALSE(t.abrir());
        EXPECT_TRUE(naLista);
        EXPECT_TRUE(noFinal);
        EXPECT_FALSE(consultouAntes);
        EXPECT_TRUE(consultou);
    }
}
