/*
 * Runs the dialog that reports Dotz points per day for one store and a period. ExibirForm collects
 * the stores the user may pick and opens Tela. Each confirm checks the period, queries the days
 * and reads the printer profile, which decides between the Windows template (modelo) and the plain
 * text report (textoRelatorio). Both ways work from temporary files that confirmar deletes once
 * the report has been shown or printed, and the request is then logged.
 */
#include "loyalty/ui/TfrmRelDotz.h"
#include "core/startup/Pastas.h"

#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/log/TMDLogs.h"
#include "core/store/TMDLojas.h"
#include "loyalty/RelatorioDotz.h"
#include "loyalty/ui/TextoRelDotz.h"
#include "printing/ArquivoImpressao.h"
#include "printing/PacoteDados.h"
#include "printing/RelatorioWindows.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "kit/DialogoMendro.h"
#include "kit/ShellHooks.h"

#include <QComboBox>
#include "kit/CampoData.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

// The macro stands outside the namespace block, hence the qualified name. The viewer hook may be
// left unset; textoRelatorio tests it before calling.
MENDRO_REGISTRO_GANCHOS(TfrmRelDotz::Ganchos)

namespace TfrmRelDotz {

namespace {

// The report printers: the profile of the report, the text report's code and its printer's.
constexpr int kPerfil = 87;
constexpr int kImpressoraRelatorio = 73;

// Keeps no report state of its own: each confirm reads the widgets and the printer profile afresh.
// Confirming does not close the dialog, so several periods can be reported one after another.
class Tela : public DialogoMendro
{
public:
    explicit Tela(const QStringList &lojas) : DialogoMendro(QStringLiteral("Relatório de pontuação de emissão - Dotz"))
    {
        setObjectName(QStringLiteral("frmRelDotz"));
        setWindowTitle(QStringLiteral("Relatório de pontuação de emissão - Dotz"));
        setMinimumWidth(520); // the title strip whole
        auto *g = new QGridLayout;
        g->addWidget(new QLabel(QStringLiteral("Loja"), corpo()), 0, 0);
        cbxLoja = new QComboBox(corpo());
        cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
        cbxLoja->addItems(lojas);
        // Without multi-store the combo is locked, so the report can only run for the store
        // selected on the next line.
        cbxLoja->setEnabled(MDIdentity->bMultiLoja);
        // A negative index, meaning the current store is not in the list, becomes 0, so the first
        // store is selected and the combo is not left blank: -1 gives 0, 2 stays 2.
        cbxLoja->setCurrentIndex(std::max(0, TMDLojas::SelecionarLoja(MDIdentity->iLOJ_CODIGO, lojas)));
        g->addWidget(cbxLoja, 0, 1, 1, 3);
        // Both date fields come from this helper and start at today, so an untouched dialog asks
        // for a one-day period.
        const auto data = [&](const char *nome) {
            auto *e = new CampoData(QDate::currentDate(), corpo());
            e->setObjectName(QString::fromLatin1(nome));
            e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            e->setCalendarPopup(true);
            return e;
        };
        dedInicial = data("dedInicial");
        dedFinal = data("dedFinal");
        g->addWidget(new QLabel(QStringLiteral("Período"), corpo()), 1, 0);
        g->addWidget(dedInicial, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("a"), corpo()), 1, 2);
        g->addWidget(dedFinal, 1, 3);
        layoutCorpo()->addLayout(g);
        auto *botoes = new QHBoxLayout;
        botoes->addStretch();
        btnConfirmar = new QPushButton(QStringLiteral("&Confirmar [F6]"), corpo());
        btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
        DialogoMendro::estiloBotaoPrincipal(btnConfirmar);
        btnFechar = new QPushButton(QStringLiteral("&Fechar [F7]"), corpo());
        btnFechar->setObjectName(QStringLiteral("btnFechar"));
        botoes->addWidget(btnConfirmar);
        botoes->addWidget(btnFechar);
        layoutCorpo()->addLayout(botoes);
        QObject::connect(btnConfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
        QObject::connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
        dedInicial->setFocus();
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        switch (e->key()) {
        // click() takes the same path as the mouse, so the keys and the buttons cannot drift
        // apart.
        case Qt::Key_F6: btnConfirmar->click(); return;
        case Qt::Key_F7: btnFechar->click(); return;
        case Qt::Key_F12: (void)Untfuncoes::MenuFiscal(); return;
        // Returning here also keeps Esc from reaching QDialog, whose default would close the
        // window.
        case Qt::Key_Escape: focusNextChild(); return; // Esc moves on, as Enter does elsewhere
        default: DialogoMendro::keyPressEvent(e);
        }
    }

private:
    // Validates, queries, produces the report, cleans up and logs, in that order. An invalid
    // period, a failed query or an empty result leaves before any file is created or any log entry
    // is written.
    void confirmar()
    {
        const QDate ini = dedInicial->date(), fim = dedFinal->date();
        if (!RelatorioDotz::ValidarPeriodo(ini, fim))
            return;
        // The store code is taken back from the text of the selected entry, so the entries must
        // keep the form in which PopulaLoja built them.
        const int loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText());
        QList<RelatorioDotz::PontosDia> dias;
        if (!RelatorioDotz::Consultar(ModuloAtual(), loja, ini, fim, dias))
            return;
        if (dias.isEmpty()) {
            Avisos::aviso(QStringLiteral("Não a pontuação de emissão de DOTZ para período selecionado."));
            return;
        }
        const TextoRelDotz::Cabecalho cab{cbxLoja->currentText(), ini, fim};
        tImpressora perfil;
        Untfuncoes::DadosImpressora(kPerfil, perfil);
        // The path is worked out for both branches, but only modelo writes the file. Removing it
        // below is harmless after a text report, since QFile::remove just returns false for a
        // missing file.
        const QString xml = Pastas::gravacao(*MDIdentity, QStringLiteral("RelDotz.xml"));
        QString texto;
        if (perfil.ImpWindows)
            modelo(perfil, cab, loja, dias, xml);
        else
            texto = textoRelatorio(perfil, cab, dias);
        // The day list and the text file never outlive the report.
        if (!texto.isEmpty())
            QFile::remove(texto);
        QFile::remove(xml);
        // Reached from either branch, so the entry records the store and period requested, even
        // when the branch stopped early with a message.
        MDLogs->GravarLogBD(loja, 87, 5,
                            QStringLiteral("Período: ") + ini.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                                + fim.toString(QStringLiteral("dd/MM/yyyy")));
    }

    // Through the profile's template, which reads the day list from "RelDotz.xml".
    void modelo(const tImpressora &perfil, const TextoRelDotz::Cabecalho &cab, int loja, const QList<RelatorioDotz::PontosDia> &dias,
                const QString &xml)
    {
        // The template's existence is checked before loading, so that a wrong profile entry is
        // told with the full path.
        const QString caminho = Untfuncoes::CaminhoRelatorioWindows(perfil.ImpArquivo);
        if (!QFileInfo::exists(caminho)) {
            Avisos::aviso(QStringLiteral("Arquivo: ") + caminho + QStringLiteral("\rnão encontrado."));
            return;
        }
        // A reference, not a copy: the parameters set below go to the object that Untfuncoes hands
        // out, while ImprimirWindows receives only the path and the preview flag.
        RelatorioWindows &r = Untfuncoes::Report();
        QString erro;
        if (!r.Carregar(caminho, erro)) {
            Avisos::aviso(erro);
            return;
        }
        // Values are matched to columns by position, so each row pushed below must keep the order
        // DATA, PONTOS.
        PacoteDados::Pacote p{{QStringLiteral("DATA"), QStringLiteral("PONTOS")}, {}};
        for (const RelatorioDotz::PontosDia &d : dias)
            p.linhas.push_back({SqlValue(d.data.startOfDay()), SqlValue(static_cast<long long>(d.pontos))});
        // The day list has to be on disk before printing, because the template reads it from
        // there.
        if (!PacoteDados::Gravar(xml, p, erro)) {
            Avisos::aviso(erro);
            return;
        }
        (void)r.DefinirParametro(QStringLiteral("pLoja"), SqlValue(cab.loja)); // a template need not show every value
        (void)r.DefinirParametro(QStringLiteral("LOJ_CODIGO"), SqlValue(loja));
        (void)r.DefinirParametro(QStringLiteral("CAI_DATAINICIAL"), SqlValue(cab.inicio.toString(QStringLiteral("dd/MM/yyyy"))));
        (void)r.DefinirParametro(QStringLiteral("CAI_DATAFINAL"), SqlValue(cab.fim.toString(QStringLiteral("dd/MM/yyyy"))));
        Untfuncoes::ImprimirWindows(caminho, perfil.ImpPreview);
    }

    // The 80-column text shown in the viewer and, when asked, printed on the report printer. The
    // file's path, for the caller to remove; empty when it was not written (told).
    QString textoRelatorio(const tImpressora &perfil, const TextoRelDotz::Cabecalho &cab, const QList<RelatorioDotz::PontosDia> &dias)
    {
        // With no report folder configured the system's temporary folder is used. The result of
        // mkpath is not checked, as a folder that could not be created shows up as a write error
        // below.
        const QString pasta = MDIdentity->sPathTMPRelatorio.isEmpty() ? QDir::tempPath() : MDIdentity->sPathTMPRelatorio;
        QDir().mkpath(pasta);
        const QString arquivo = QDir(pasta).filePath(QStringLiteral("RelDotz.TXT"));
        ArquivoImpressao F;
        // The text is built in memory first and then written in one atomic step, so a failed write
        // leaves no half report for the viewer.
        F.abrirMemoria();
        TextoRelDotz::Escrever(F, 80, cab, dias, nullptr);
        F.fechar();
        QString erro;
        if (!gravarArquivoAtomico(arquivo, F.conteudo(), erro)) {
            Avisos::aviso(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(".\r") + erro);
            return {};
        }
        const auto &ver = Ganchos::instancia().visualizarRelatorio;
        if (ver)
            ver(arquivo, QStringLiteral("RELATÓRIO DE PONTUAÇÃO DE EMISSÃO - DOTZ"), QStringLiteral("RelDotz.TXT"));
        else
            Avisos::aviso(QStringLiteral("O visualizador de relatórios não está disponível. O relatório foi gravado em ") + arquivo
                          + QStringLiteral("."));
        // Printing needs both the user's yes and a printer selected in the report's profile.
        // Otherwise the path is still returned, so that the caller can delete the file.
        if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão?")) || !perfil.ImpressoraSelecionada)
            return arquivo;
        tImpressora impressora;
        // A second profile: perfil decides whether to print, this one supplies the port, code page
        // and width.
        Untfuncoes::DadosImpressora(kImpressoraRelatorio, impressora);
        if (impressora.Porta.trimmed().isEmpty()) {
            Avisos::aviso(QStringLiteral("Impressora de relatórios não configurada."));
            return arquivo;
        }
        try {
            ArquivoImpressao P;
            P.abrir(abrirSaidaPorta(impressora.Porta));
            P.selecionarPagina(impressora.Pagina);
            // The same writer runs again instead of sending the file, because the paper may have
            // another width than the 80 columns on screen and the printer is passed along.
            TextoRelDotz::Escrever(P, TextoRelDotz::Largura(impressora), cab, dias, &impressora);
            P.fechar();
        } catch (const ErroImpressao &e) {
            // A printing error is only told; the report was already produced, and the path must
            // still reach the caller for removal.
            Avisos::aviso(e.texto());
        }
        return arquivo;
    }

    // Set once in the constructor and owned by their Qt parent, so nothing here deletes them.
    QComboBox *cbxLoja;
    QDateEdit *dedInicial, *dedFinal;
    QPushButton *btnConfirmar, *btnFechar;
};

} // namespace

// Opens nothing when the store list cannot be filled or comes back empty, so Tela can rely on at
// least one store in its combo.
void ExibirForm()
{
    QStringList lojas;
    if (!MDLojas->PopulaLoja(lojas, MDIdentity->sUSU_NOME, QStringLiteral("FRMRELDOTZ")) || lojas.isEmpty())
        return;
    Tela tela(lojas);
    tela.execSobreFundo();
}

} // namespace TfrmRelDotz
