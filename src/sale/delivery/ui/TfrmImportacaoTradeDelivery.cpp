/*
 * Lets the user pick a CSV file on a modal screen and runs the trade import on it in the same
 * thread. The button or F5 passes the typed path to ConfirmarImportacao, which asks first, then
 * reads the whole file into lines, and only then hands those lines to ImportarTrade. Stage text
 * and progress come back through two file-level pointers that the open screen sets and its
 * destructor clears, so the import can also run with no screen open.
 */
#include "sale/delivery/ui/TfrmImportacaoTradeDelivery.h"
#include "core/EscolhaArquivo.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/store/TMDLojas.h"
#include "sale/delivery/ImportacaoTrade.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/DialogoMendro.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QString kTitulo = QStringLiteral("Importação de Trade de Delivery");
const QString kFalha = QStringLiteral("Ocorreu um erro na importação do arquivo de delivery.");

// The stage and progress of the running import, when the screen is open.
QLabel *g_status = nullptr;
QProgressBar *g_progresso = nullptr;

void mostrarEtapa(const QString &etapa)
{
    if (g_status) {
        g_status->setText(etapa);
        // The import blocks the event loop, so the label repaints only because events are pumped
        // here. User input is held back meanwhile, so a second F5 or a click on "Fechar" cannot
        // start another import or close the screen in the middle of this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

class Tela : public DialogoMendro
{
public:
    explicit Tela(const QStringList &lojas) : DialogoMendro(kTitulo, nullptr, true)
    {
        setObjectName(QStringLiteral("frmImportacaoTradeDelivery"));
        setWindowTitle(kTitulo);
        setMinimumWidth(620);
        auto *linhaLoja = new QHBoxLayout;
        linhaLoja->addWidget(new QLabel(QStringLiteral("Loja"), corpo()));
        cbxLoja = new QComboBox(corpo());
        cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
        cbxLoja->addItems(lojas);
        // A negative index means the terminal's store is not in the list; the combo then keeps the
        // first entry, which Qt selects when items are added to an empty combo.
        const int atual = TMDLojas::SelecionarLoja(MDIdentity->iLOJ_CODIGO, lojas);
        if (atual >= 0)
            cbxLoja->setCurrentIndex(atual);
        cbxLoja->setEnabled(MDIdentity->bMultiLoja);
        linhaLoja->addWidget(cbxLoja, 1);
        layoutCorpo()->addLayout(linhaLoja);

        layoutCorpo()->addWidget(new QLabel(QStringLiteral("Arquivo"), corpo()));
        auto *linhaArquivo = new QHBoxLayout;
        edtArquivo = new QLineEdit(TfrmImportacaoTradeDelivery::ArquivoPadrao(), corpo());
        edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
        linhaArquivo->addWidget(edtArquivo, 1);
        auto *procurar = new QPushButton(QStringLiteral("..."), corpo());
        procurar->setObjectName(QStringLiteral("btnProcurar"));
        connect(procurar, &QPushButton::clicked, this, [this] {
            // Browsing starts in the folder of the path already typed, or in the data folder when
            // the field is empty.
            const QString inicio = edtArquivo->text().isEmpty() ? MDIdentity->sPathDados : QFileInfo(edtArquivo->text()).path();
            const QString f = Untfuncoes::AbrirArquivo(kTitulo, inicio, QStringLiteral("All files (Excel) (*.CSV *.csv)"));
            // An empty result keeps the path that was there. A chosen one is shown with the
            // platform's separators, which ConfirmarImportacao turns back before reading.
            if (!f.isEmpty())
                edtArquivo->setText(QDir::toNativeSeparators(f));
        });
        linhaArquivo->addWidget(procurar);
        layoutCorpo()->addLayout(linhaArquivo);

        lblStatus = new QLabel(corpo());
        lblStatus->setObjectName(QStringLiteral("lblStatus"));
        layoutCorpo()->addWidget(lblStatus);
        pbProgresso = new QProgressBar(corpo());
        pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
        pbProgresso->setValue(0);
        layoutCorpo()->addWidget(pbProgresso);

        auto *botoes = new QHBoxLayout;
        botoes->addStretch();
        auto *confirmar = new QPushButton(QStringLiteral("Confirmar [F5]"), corpo());
        confirmar->setObjectName(QStringLiteral("btnConfirmar"));
        DialogoMendro::estiloBotaoPrincipal(confirmar);
        connect(confirmar, &QPushButton::clicked, this, [this] { confirmarArquivo(); });
        botoes->addWidget(confirmar);
        auto *fechar = new QPushButton(QStringLiteral("Fechar [F7]"), corpo());
        fechar->setObjectName(QStringLiteral("btnFechar"));
        connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
        botoes->addWidget(fechar);
        layoutCorpo()->addLayout(botoes);
        (void)Untfuncoes::LigarMenuFiscalComStatus(this); // "F12 - Menu Fiscal": F12 or a click opens it
        // Published last, once both widgets exist; from here until the destructor runs,
        // mostrarEtapa and the progress callback write to this screen.
        g_status = lblStatus;
        g_progresso = pbProgresso;
        edtArquivo->setFocus();
    }
    ~Tela() override
    {
        // The widgets die with the dialog, so the pointers must be nulled here; a later import
        // would otherwise write to deleted objects.
        g_status = nullptr;
        g_progresso = nullptr;
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F5) {
            confirmarArquivo();
            return;
        }
        if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F7) {
            reject();
            return;
        }
        // Enter in the store list goes on to the file.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && cbxLoja->hasFocus()) {
            edtArquivo->setFocus();
            return;
        }
        DialogoMendro::keyPressEvent(e);
    }

private:
    void confirmarArquivo()
    {
        // Clears what a previous import left on the bar, since the screen stays open after a run
        // and can start another.
        pbProgresso->setValue(0);
        (void)TfrmImportacaoTradeDelivery::ConfirmarImportacao(edtArquivo->text().trimmed()); // each outcome was told
        edtArquivo->setFocus();
    }

    QComboBox *cbxLoja;
    QLineEdit *edtArquivo;
    QLabel *lblStatus;
    QProgressBar *pbProgresso;
};

} // namespace

QString TfrmImportacaoTradeDelivery::ArquivoPadrao()
{
    // The newest file of the store's trade folder, where the head office's file is put.
    const QDir pasta(MDIdentity->sPathDados + QStringLiteral("Trade"));
    // QDir::Time sorts by modification time, newest first, so first() is the latest file. A
    // missing folder gives an empty list and, through it, an empty path.
    const QFileInfoList arquivos = pasta.entryInfoList({QStringLiteral("*.csv"), QStringLiteral("*.CSV")}, QDir::Files, QDir::Time);
    return arquivos.isEmpty() ? QString() : QDir::toNativeSeparators(arquivos.first().absoluteFilePath());
}

bool TfrmImportacaoTradeDelivery::ConfirmarImportacao(const QString &arquivo)
{
    // Checked before the question, so nobody is asked to confirm an import without a file.
    if (arquivo.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o nome do arquivo."));
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma importação do arquivo trade?")))
        return false;
    mostrarEtapa(QStringLiteral("Etapa 01 - Validação arquivo de importação"));
    std::vector<ImportacaoTrade::Linha> linhas;
    QString erro;
    // The file is read completely before ImportarTrade is called, so a file that fails here stops
    // the run before that call.
    if (!ImportacaoTrade::LerArquivo(QDir::fromNativeSeparators(arquivo), linhas, erro)) {
        mostrarEtapa(QString());
        Untfuncoes::Mensagem(kAtencao, kFalha + QLatin1Char('\r') + erro);
        return false;
    }
    // The maximum is at least 1 because Qt shows a bar with range 0 to 0 as a busy indicator. With
    // 250 lines the range is 0 to 250, and a file without lines gets 0 to 1.
    if (g_progresso)
        g_progresso->setRange(0, std::max<int>(1, int(linhas.size())));
    ImportacaoTrade::Andamento andamento;
    andamento.etapa = mostrarEtapa;
    // The second argument is ignored because the range was already set from the line count. The
    // pointer is tested on each call, as there may be no screen.
    andamento.progresso = [](int feito, int) {
        if (g_progresso) {
            g_progresso->setValue(feito);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    ImportacaoTrade::Resultado r;
    // Set after the question and restored before either result message, so the user never answers
    // a dialog under the wait cursor. Each set needs its restore, because Qt keeps override
    // cursors on a stack.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = ImportacaoTrade::ImportarTrade(MDIdentity->iLOJ_CODIGO, linhas, r, erro, andamento);
    QApplication::restoreOverrideCursor();
    mostrarEtapa(QString());
    if (!ok) {
        Untfuncoes::Mensagem(kAtencao, kFalha + QLatin1Char('\r') + erro);
        return false;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Importação de arquivo de trade realizado com sucesso."));
    return true;
}

void TfrmImportacaoTradeDelivery::ExibirForm()
{
    QStringList lojas;
    // The list is asked for by user and screen name; when the call fails or yields no store, the
    // screen does not open.
    if (!MDLojas->PopulaLoja(lojas, MDIdentity->sUSU_NOME, QStringLiteral("FRMIMPORTACAOTRADEDELIVERY")) || lojas.isEmpty())
        return;
    Tela t(lojas);
    t.execSobreFundo();
}
