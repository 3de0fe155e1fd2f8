#include "sync/ui/TfrmBkpManual.h"
#include "core/EscolhaArquivo.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/store/TMDLojas.h"
#include "kit/ShellHooks.h"
#include "sync/BackupManual.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

TfrmBkpManual::TfrmBkpManual() : DialogoMendro(QStringLiteral("Backup Manual"), nullptr, true)
{
    setObjectName(QStringLiteral("frmBkpManual"));
    setWindowTitle(QStringLiteral("Backup Manual"));
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    layoutCorpo()->addWidget(cbxLoja);
    auto *grade = new QGridLayout;
    layoutCorpo()->addLayout(grade);
    ckbSistema = new QCheckBox(QStringLiteral("Dados do Sistema"), corpo());
    ckbSistema->setObjectName(QStringLiteral("ckbSistema"));
    ckbSistema->setChecked(true);
    edArquivo = new QLineEdit(corpo());
    edArquivo->setObjectName(QStringLiteral("edArquivo"));
    edArquivo->setMinimumWidth(420);
    auto *lblArquivo = new QLabel(QStringLiteral("Arquivo"), corpo());
    grade->addWidget(ckbSistema, 0, 0, 1, 2);
    grade->addWidget(lblArquivo, 1, 0);
    grade->addWidget(edArquivo, 1, 1);
    ckbLog = new QCheckBox(QStringLiteral("Log do Sistema"), corpo());
    ckbLog->setObjectName(QStringLiteral("ckbLog"));
    ckbLog->setChecked(true);
    edArquivoLog = new QLineEdit(corpo());
    edArquivoLog->setObjectName(QStringLiteral("edArquivoLog"));
    auto *lblArquivoLog = new QLabel(QStringLiteral("Arquivo"), corpo());
    grade->addWidget(ckbLog, 2, 0, 1, 2);
    grade->addWidget(lblArquivoLog, 3, 0);
    grade->addWidget(edArquivoLog, 3, 1);
    // Each name may also be picked from the disk, among the backup files.
    const auto procurar = [this](QLineEdit *campo, const char *nome, int linha, QGridLayout *g) {
        auto *b = new QPushButton(QStringLiteral("..."), corpo());
        b->setObjectName(QLatin1String(nome));
        b->setFocusPolicy(Qt::NoFocus);
        // as narrow as its caption lets it, the whole "..." showing
        b->setSizePolicy(QSizePolicy::Fixed, b->sizePolicy().verticalPolicy());
        g->addWidget(b, linha, 2);
        connect(b, &QPushButton::clicked, this, [this, campo] {
            const QString escolhido = Untfuncoes::SalvarArquivo(QStringLiteral("Arquivo"), campo->text(),
                                                                QStringLiteral("Arquivo de Backup (*.gbk)"), false);
            if (!escolhido.isEmpty())
                campo->setText(QFileInfo(escolhido).suffix().isEmpty() ? escolhido + QStringLiteral(".gbk") : escolhido);
        });
        return b;
    };
    btnProcurar = procurar(edArquivo, "btnProcurarArquivo", 1, grade);
    btnProcurarLog = procurar(edArquivoLog, "btnProcurarArquivoLog", 3, grade);
    anmAnimacao = new QProgressBar(corpo());
    anmAnimacao->setObjectName(QStringLiteral("anmAnimacao"));
    anmAnimacao->setRange(0, 0);
    anmAnimacao->setVisible(false);
    layoutCorpo()->addWidget(anmAnimacao);
    auto *botoes = new QHBoxLayout;
    layoutCorpo()->addLayout(botoes);
    btnIniciar = new QPushButton(QStringLiteral("Iniciar [F5]"), corpo());
    btnIniciar->setObjectName(QStringLiteral("btnIniciar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar [F7]"), corpo());
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnIniciar, btnFechar})
        b->setFocusPolicy(Qt::NoFocus);
    botoes->addStretch();
    botoes->addWidget(btnIniciar);
    botoes->addWidget(btnFechar);
    auto *rodape = new QHBoxLayout;
    layoutCorpo()->addLayout(rodape);
    stbStatus = new QLabel(corpo());
    stbStatus->setObjectName(QStringLiteral("stbStatus"));
    rodape->addWidget(stbStatus, 1);
    if (Untfuncoes::MenuFiscalDisponivel()) {
        auto *fiscal = new QPushButton(QStringLiteral("Menu Fiscal"), corpo());
        fiscal->setObjectName(QStringLiteral("btnMenuFiscal"));
        fiscal->setFocusPolicy(Qt::NoFocus);
        connect(fiscal, &QPushButton::clicked, this, [] { (void)Untfuncoes::MenuFiscal(); });
        rodape->addWidget(fiscal);
    }

    TMDCore &md = ModuloAtual();
    edArquivo->setText(BackupManual::NomePadrao(md, false, QDate::currentDate()));
    edArquivoLog->setText(BackupManual::NomePadrao(md, true, QDate::currentDate()));
    connect(ckbSistema, &QCheckBox::toggled, this, [this, lblArquivo] {
        lblArquivo->setEnabled(ckbSistema->isChecked());
        atualizarHabilitacao();
    });
    connect(ckbLog, &QCheckBox::toggled, this, [this, lblArquivoLog] {
        lblArquivoLog->setEnabled(ckbLog->isChecked());
        atualizarHabilitacao();
    });
    connect(btnIniciar, &QPushButton::clicked, this, [this] {
        if (Iniciar())
            accept();
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmBkpManual::atualizarHabilitacao()
{
    edArquivo->setEnabled(ckbSistema->isChecked());
    edArquivoLog->setEnabled(ckbLog->isChecked());
    btnProcurar->setEnabled(ckbSistema->isChecked());
    btnProcurarLog->setEnabled(ckbLog->isChecked());
    btnIniciar->setEnabled(ckbSistema->isChecked() || ckbLog->isChecked());
}

void TfrmBkpManual::ExibirForm()
{
    TfrmBkpManual tela;
    QStringList lojas;
    if (!MDLojas->PopulaLoja(lojas, MDIdentity->sUSU_NOME, QStringLiteral("frmBkpManual")))
        return;
    tela.cbxLoja->addItems(lojas);
    tela.cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity->iLOJ_CODIGO, lojas));
    tela.execSobreFundo();
}

bool TfrmBkpManual::Iniciar()
{
    if (!ckbSistema->isChecked() && !ckbLog->isChecked())
        return false;
    edArquivo->setText(BackupManual::LimparNome(edArquivo->text()));
    edArquivoLog->setText(BackupManual::LimparNome(edArquivoLog->text()));
    const BackupManual::Pedido pedido{ckbSistema->isChecked(), edArquivo->text(), ckbLog->isChecked(), edArquivoLog->text()};

    // The wait shows once the names passed and the lock is held: a refusal never flashes it.
    const BackupManual::Resultado r = BackupManual::Executar(ModuloAtual(), pedido, [this] {
        anmAnimacao->setVisible(true);
        stbStatus->setText(QStringLiteral("     Aguarde, processo de backup em andamento..."));
        btnFechar->setEnabled(false);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    anmAnimacao->setVisible(false);
    stbStatus->clear();
    btnFechar->setEnabled(true);

    switch (r.situacao) {
    case BackupManual::Resultado::Nada: return false;
    case BackupManual::Resultado::NomeVazioSistema:
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Escolha um nome para o arquivo!"));
        edArquivo->setFocus();
        return false;
    case BackupManual::Resultado::NomeVazioLog:
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Escolha um nome para o arquivo!"));
        edArquivoLog->setFocus();
        return false;
    case BackupManual::Resultado::Ocupado:
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Existe outra pessoa realizando o Backup em outro PDV. Por favor, aguarde um "
                                                      "momento e tente novamente."));
        return false;
    case BackupManual::Resultado::Ok:
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Backup(s) realizado(s) com sucesso!"));
        return true;
    case BackupManual::Resultado::Falhou: break;
    }
    if (Untfuncoes::Confirmar(QStringLiteral("Erro ao criar arquivo(s) de backup.\rDeseja tentar novamente?"))) {
        if (edArquivo->isEnabled())
            edArquivo->setFocus();
        else if (edArquivoLog->isEnabled())
            edArquivoLog->setFocus();
        else
            reject();
    }
    return false;
}

void TfrmBkpManual::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier)
        return DialogoMendro::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_F5: btnIniciar->click(); return;
    case Qt::Key_F7:
        if (btnFechar->isEnabled())
            reject();
        return;
    case Qt::Key_F12: (void)Untfuncoes::MenuFiscal(); return;
    case Qt::Key_Escape:
        if (btnFechar->isEnabled())
            reject();
        return;
    default: DialogoMendro::keyPressEvent(e);
    }
}
