// The fiscal menu's dialogs of the printer memories: the range checks, the 17/04 box by rules
// version, the simplified reading refused without detail memory, the 17/04 file made by the
// dates of the stored reductions, the audit rows, and the menu buttons opening them.
#include "PafTeste.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/db/FbClient.h"
#include "fiscal/ecf/Untecf_arquivosfiscais.h"
#include "fiscal/paf/MenuFiscalPAF.h"
#include "fiscal/paf/Untpafecf_memorias.h"
#include "fiscal/paf/ui/TfrmMemoriasPAF.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace {

using namespace Untpafecf::Memorias;

class MemoriasPAF : public PafTeste
{
protected:
    void SetUp() override
    {
        PafTeste::SetUp();
        // Runs after the base set-up, which has to leave `md` and `db` ready. `auditorias` reads
        // this same log, so rows written elsewhere would not be found by it.
        md->DefinirBancoLog(db.log());
        // Accepts the file name prompt without opening it. The second argument is left untouched,
        // so the name the code proposes is the one used and a test can work out the full path
        // beforehand.
        Untecf::GanchosArquivosFiscais::instancia().pegarNomeArquivo = [](const QString &, QString &) { return true; };
    }
    void TearDown() override
    {
        Untecf::GanchosArquivosFiscais::instancia().pegarNomeArquivo = {};
        // The menu test installs a lambda that captures a local list by reference; left in place,
        // it would point to a dead variable in the next test.
        Ganchos::instancia().abrir = {};
        PafTeste::TearDown();
    }
    // The audit texts of the module's rows.
    QStringList auditorias(int modulo)
    {
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        // Ordering by LOG_CODIGO gives the lists a fixed order, since the tests compare them
        // whole. The descriptions are stored enciphered, so they are deciphered here and not
        // matched in the SQL.
        auto ds = att->query(*tr, QStringLiteral("SELECT LOG_DESCRICAO FROM LOG WHERE MOD_CODIGO = :M AND LAC_CODIGO = 4 ORDER BY LOG_CODIGO"),
                             {{"M", modulo}});
        QStringList out;
        for (ds->First(); !ds->Eof(); ds->Next())
            out << Untfuncoes::Descriptografar(ds->FieldByName(QStringLiteral("LOG_DESCRICAO")).asString(),
                                               U_cipher::cipherKey(U_cipher::CipherKey::StringBasica));
        tr->commit();
        return out;
    }
    QString hoje() const { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }
};

TEST_F(MemoriasPAF, TheRangeChecksNameTheFieldAndTheMissingValue)
{
    // The expected message holds accented letters and is decoded as UTF-8; the two range ends are
    // plain ASCII, for which Latin-1 is enough.
    struct Caso { Faixa faixa; const char *inicio; const char *termino; const char *mensagem; Foco foco; };
    // Each row spoils one end of the range, so message and focus must agree on which. 31/02/2026
    // is well formed but not a calendar date, an unfilled date mask counts as invalid, and a lone
    // blank counts as missing just like an empty string.
    const std::vector<Caso> casos = {
        {Faixa::Data, "31/02/2026", "01/03/2026", "Data inicial inválida.", Foco::Inicio},
        {Faixa::Data, "  /  /    ", "01/03/2026", "Data inicial inválida.", Foco::Inicio},
        {Faixa::Data, "01/03/2026", "1/13/2026", "Data de término inválida.", Foco::Termino},
        {Faixa::Reducao, " ", "5", "Preencha a redução inicial.", Foco::Inicio},
        {Faixa::Reducao, "3", "", "Preencha a redução de término.", Foco::Termino},
        {Faixa::COO, "", "9", "Preencha o COO inicial.", Foco::Inicio},
        {Faixa::COO, "1", " ", "Preencha o COO de término.", Foco::Termino},
    };
    for (const Caso &c : casos) {
        // The expectation has to be registered before the call, because the message is raised
        // inside `Verificar`.
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_EQ(Verificar(c.faixa, QLatin1String(c.inicio), QLatin1String(c.termino)), c.foco) << c.mensagem;
    }
    EXPECT_EQ(Verificar(Faixa::Data, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026")), Foco::Nenhum);
    EXPECT_EQ(Verificar(Faixa::COO, QStringLiteral("1"), QStringLiteral("9")), Foco::Nenhum);
}

// The 17/04 box: hidden on opening; under 5.4 it follows the type of reading; the option group
// shows it for a full reading below 5.6 only.
TEST_F(MemoriasPAF, TheCotepeBoxFollowsTheRulesVersionAndTheTypeOfReading)
{
    // With detail memory present the simplified case is not refused, so the box depends on version
    // and type alone.
    md->dDadosECF.ECF_MFD = true;
    struct Caso { double versao; bool completa; bool visivelNoTipo; bool visivelNaOpcao; };
    // The rows sit around the two limits, 5.4 and 5.6. At 5.5 a full reading leaves the box hidden
    // when the type is chosen, yet the option group then shows it; at 5.6 both steps leave it
    // hidden.
    for (const Caso &c : {Caso{5.3, true, true, true}, Caso{5.3, false, false, false}, Caso{5.5, true, false, true},
                          Caso{5.6, true, false, false}, Caso{5.7, true, false, false}}) {
        md->gr_VersSistPAF = c.versao;
        // A new object for each case, so that the hidden state checked next is the opening one and
        // not left over from the previous case.
        LeituraMemFiscal l(QStringLiteral("menu"));
        EXPECT_FALSE(l.cotepeVisivel) << c.versao;
        l.EscolherTipo(c.completa);
        EXPECT_EQ(l.cotepeVisivel, c.visivelNoTipo) << c.versao << " " << c.completa;
        l.EscolherOpcao(false);
        EXPECT_EQ(l.cotepeVisivel, c.visivelNaOpcao) << c.versao << " " << c.completa;
    }
}

TEST_F(MemoriasPAF, ASimplifiedReadingNeedsTheDetailMemory)
{
    md->dDadosECF.ECF_MFD = false;
    LeituraMemFiscal l(QStringLiteral("menu"));
    prompter->esperarMensagem(QStringLiteral("FUNÇÃO NÃO SUPORTADA POR ESSE MODELO DE ECF!"));
    // The result is the type left in force, not a success flag: the refused request for simplified
    // returns true because the reading stays complete, and the accepted one below returns false.
    EXPECT_TRUE(l.EscolherTipo(false));
    EXPECT_TRUE(l.completa);
    md->dDadosECF.ECF_MFD = true;
    EXPECT_FALSE(l.EscolherTipo(false));
    // The audit module depends on origin and type: from the menu a simplified reading goes to 102
    // and a complete one to 101, while the other origin gives 84, in capitals here and in lower
    // case in the printing test.
    EXPECT_EQ(l.moduloAuditoria(), 102);
    EXPECT_EQ(LeituraMemFiscal(QStringLiteral("MODULO")).moduloAuditoria(), 84);
}

// With the 17/04 box and the reduction option the file goes by the dates of the two stored
// reductions; a reduction never stored stops it.
TEST_F(MemoriasPAF, TheCotepeFileByReductionGoesByTheDatesOfTheStoredReductions)
{
    md->gr_VersSistPAF = 5.3;
    const QDate dia = QDate::currentDate();
    // Reduction 7 is the single one stored, dated today. That makes 6 fail as a start and 8 fail
    // as an end, while 7 to 7 is a valid range.
    db.executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_NUMSERIE, ARM_CRZ, ARM_DATA, ARM_MANUAL) VALUES (1, 1, :S, 7, :D, 'N')",
                {{"S", md->sNumeroSerieECF.trimmed()}, {"D", dia}});
    LeituraMemFiscal l(QStringLiteral("menu"));
    l.EscolherOpcao(false);
    prompter->esperarMensagem(QStringLiteral("Redução Inicial não armazenada no sistema."));
    // A reduction that is not stored still returns `Nenhum`: both fields are filled in, so no
    // field is singled out for the focus.
    EXPECT_EQ(l.Salvar(QStringLiteral("6"), QStringLiteral("7"), true), Foco::Nenhum);
    prompter->esperarMensagem(QStringLiteral("Redução Final não armazenada no sistema."));
    EXPECT_EQ(l.Salvar(QStringLiteral("7"), QStringLiteral("8"), true), Foco::Nenhum);
    // The lookup comes before the confirmation, so a refused range never reaches the question.
    EXPECT_TRUE(prompter->perguntas.isEmpty());

    prompter->responder(false, QStringLiteral("Salvar Leitura da Memória Fiscal - Ato Cotepe 17/04?"));
    EXPECT_EQ(l.Salvar(QStringLiteral("7"), QStringLiteral("7"), true), Foco::Nenhum);
    const QString arquivo = QDir(md->sPathArqsPAF).filePath(QStringLiteral("Cotepe1704 - MF_Reducao.txt"));
    // Answering no must leave no file behind; this also makes the later existence check
    // meaningful.
    EXPECT_FALSE(QFileInfo::exists(arquivo));

    prompter->responder(true, QStringLiteral("Salvar Leitura da Memória Fiscal - Ato Cotepe 17/04?"));
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    prompter->permitirMensagem(QString());
    prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso.\r") + arquivo);
    EXPECT_EQ(l.Salvar(QStringLiteral("7"), QStringLiteral("7"), true), Foco::Nenhum);
    EXPECT_TRUE(QFileInfo::exists(arquivo));
    // The range 7 to 7 is audited as dates, today to today, not as reduction numbers. The list
    // holding a single row also shows that the two refusals and the declined question were not
    // audited.
    EXPECT_EQ(auditorias(101), QStringList{hoje() + QStringLiteral(" a ") + hoje() + QStringLiteral(" - ARQ: ") + arquivo});
}

TEST_F(MemoriasPAF, ThePrintedReadingIsAskedAndAudited)
{
    LeituraMemFiscal l(QStringLiteral("modulo"));
    prompter->responder(false, QStringLiteral("Emitir Leitura da Memória Fiscal ?"));
    l.Imprimir(hoje(), hoje());
    EXPECT_TRUE(auditorias(84).isEmpty());
    prompter->responder(true, QStringLiteral("Emitir Leitura da Memória Fiscal ?"));
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    prompter->permitirMensagem(QString());
    l.Imprimir(hoje(), hoje());
    // `arg` replaces both `%1` marks with the same date. On failure the last 400 characters of the
    // paper are shown.
    EXPECT_TRUE(bobina().contains(QStringLiteral("LEITURA DA MEMORIA FISCAL\nCOMPLETA\nDE %1 A %1").arg(hoje()))) << bobina().right(400).toStdString();
    EXPECT_EQ(auditorias(84), QStringList{hoje() + QStringLiteral(" a ") + hoje() + QStringLiteral(" - Impresso")});
}

TEST_F(MemoriasPAF, TheAc1704FileIsNamedAfterTheSerialAndTheServersClock)
{
    // The clock is passed in, so the result is fixed: the serial loses its outer blanks, and 9
    // March 2026 at 07:05:03 becomes 09032026_070503, zero-padded.
    EXPECT_EQ(NomeArquivoAC1704(QStringLiteral(" BE0123 "), QDateTime(QDate(2026, 3, 9), QTime(7, 5, 3))),
              QStringLiteral("MFDBE0123_09032026_070503.txt"));
}

// The menu's buttons open the dialogs with the origin "menu"; the MFD file only on a printer
// with detail memory.
TEST_F(MemoriasPAF, TheMenuButtonsOpenTheirDialogs)
{
    QList<QPair<Dialogo, QString>> abertos;
    // Records each request in place of opening a dialog, which would otherwise wait for a user.
    Ganchos::instancia().abrir = [&](Dialogo d, const QString &local) { abertos << qMakePair(d, local); };
    md->dDadosECF.ECF_MFD = true;
    for (MenuFiscalPAF::Botao b : {MenuFiscalPAF::Botao::LMF, MenuFiscalPAF::Botao::ArqMFD, MenuFiscalPAF::Botao::ArqAC1704,
                                   MenuFiscalPAF::Botao::EspelhoMFD})
        MenuFiscalPAF::Executar(b);
    // The button and dialog names differ in one case: `EspelhoMFD` opens `LeituraMFD`. The
    // comparison covers order as well as origin.
    const QList<QPair<Dialogo, QString>> esperados{{Dialogo::LeituraMemFiscal, "menu"}, {Dialogo::ArqMFD, "menu"},
                                                   {Dialogo::ArqAC1704, "menu"}, {Dialogo::LeituraMFD, "menu"}};
    EXPECT_EQ(abertos, esperados);
}

} // namespace

namespace {

// The dialog follows its rules: under 5.3 the 17/04 box shows for the reduction option and, when
// checked, takes "Imprimir" away; the MFD file saves with F6; opened from the fiscal menu the
// status bar does not offer it again.
TEST_F(MemoriasPAF, TheDialogShowsTheCotepeBoxAndTheButtonsOfItsKind)
{
    md->gr_VersSistPAF = 5.3;
    TfrmMemoriasPAF lmf(Dialogo::LeituraMemFiscal, QStringLiteral("menu"));
    // The dialog is never shown, so `isVisible` would be false for every child; `isHidden` tells
    // whether a widget was itself hidden.
    EXPECT_TRUE(lmf.ckbCotepe1704->isHidden());
    EXPECT_FALSE(lmf.dedInicio->isHidden());
    EXPECT_TRUE(lmf.edtInicio->isHidden());
    // `setChecked` emits `toggled` but not `clicked`, so the dialog's reaction has to hang on a
    // signal that fires for changes made in code.
    lmf.rbNumero->setChecked(true);
    EXPECT_FALSE(lmf.ckbCotepe1704->isHidden());
    EXPECT_TRUE(lmf.dedInicio->isHidden());
    EXPECT_FALSE(lmf.edtInicio->isHidden());
    lmf.ckbCotepe1704->setChecked(true);
    EXPECT_FALSE(lmf.btnImprimir->isEnabled());
    EXPECT_TRUE(lmf.stbRodape->findChild<QLabel *>()->text().isEmpty());

    TfrmMemoriasPAF mfd(Dialogo::ArqMFD, QStringLiteral("menu"));
    EXPECT_EQ(mfd.btnSalvar->text(), QStringLiteral("Salvar [F6]"));
    // This kind of dialog has no print button at all: the pointer is null, so code shared between
    // kinds must test it before use.
    EXPECT_EQ(mfd.btnImprimir, nullptr);
    TfrmMemoriasPAF espelho(Dialogo::LeituraMFD, QStringLiteral("modulo"));
    EXPECT_EQ(espelho.rdgOpcao->title(), QStringLiteral("Espelho MFD"));
    EXPECT_EQ(espelho.rbNumero->text(), QStringLiteral("Por COO"));
    EXPECT_EQ(espelho.stbRodape->findChild<QLabel *>()->text(), QStringLiteral("F12 - Menu Fiscal"));
}

} // namespace
