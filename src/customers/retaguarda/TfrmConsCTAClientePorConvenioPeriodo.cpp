#include "customers/retaguarda/TfrmConsCTAClientePorConvenioPeriodo.h"

#include "customers/retaguarda/CamposData.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "customers/Convenios.h"
#include "customers/ImpressaoExtrato.h"
#include "customers/ui/TfrmConsConvenio.h"
#include "shell/access/Untfuncoes_acesso.h"
#include "shell/kit/ShellHooks.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>


TfrmConsCTAClientePorConvenioPeriodo::TfrmConsCTAClientePorConvenioPeriodo() : DialogoMendro(QStringLiteral("CONSULTA CONVÊNIO POR PERÍODO"))
{
    setObjectName(QStringLiteral("frmConsCTAClientePorConvenioPeriodo"));
    auto *cab = new QLabel(QStringLiteral("Convênio - Por período por data e cliente"), corpo());
    cab->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    layoutCorpo()->addWidget(cab);
    auto *grade = new QGridLayout;
    layoutCorpo()->addLayout(grade);
    grade->addWidget(new QLabel(QStringLiteral("Convênio"), corpo()), 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Nome"), corpo()), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Período"), corpo()), 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Até"), corpo()), 0, 4);
    edtCodigo = new QLineEdit(corpo());
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaxLength(8);
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtCodigo));
    grade->addWidget(edtCodigo, 1, 0);
    edtNome = new QLineEdit(corpo());
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setReadOnly(true);
    edtNome->setFocusPolicy(Qt::NoFocus);
    grade->addWidget(edtNome, 1, 1);
    btnConsultar = new QPushButton(QStringLiteral("Consultar Convênio [F2]"), corpo());
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnConsultar->setFocusPolicy(Qt::NoFocus);
    grade->addWidget(btnConsultar, 1, 2);
    auto campo = [&](const char *nome, int coluna) {
        QLineEdit *e = CamposData::novo(corpo(), nome);
        grade->addWidget(e, 1, coluna);
        return e;
    };
    mkeDataInicial = campo("mkeDataInicial", 3);
    mkeDataFinal = campo("mkeDataFinal", 4);
    lstResultado = new QListWidget(corpo());
    lstResultado->setObjectName(QStringLiteral("lstResultado"));
    lstResultado->setStyleSheet(QStringLiteral("QListWidget { background: #FFFFE1; }"));
    QFont fonte(QStringLiteral("Monospace"));
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setPixelSize(15);
    lstResultado->setFont(fonte);
    lstResultado->setMinimumSize(520, 420);
    layoutCorpo()->addWidget(lstResultado);
    auto *botoes = new QHBoxLayout;
    layoutCorpo()->addLayout(botoes);
    botoes->addStretch();
    btnImprimir = new QPushButton(QStringLiteral("Imprimir [F5]"), corpo());
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnFechar = new QPushButton(QStringLiteral("Fechar [ESC]"), corpo());
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnFechar);
    connect(btnConsultar, &QPushButton::clicked, this, [this] {
        int codigo = 0;
        if (!btnConsultar->isEnabled() || !TfrmConsConvenio::ExibirForm(codigo) || codigo < 1)
            return;
        edtCodigo->setText(QString::number(codigo));
        sairCodigo();
        mkeDataInicial->setFocus();
    });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { (void)Imprimir(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget *w : {static_cast<QWidget *>(edtCodigo), static_cast<QWidget *>(mkeDataInicial), static_cast<QWidget *>(mkeDataFinal),
                       static_cast<QWidget *>(lstResultado)})
        w->installEventFilter(this);
    limpar();
}

void TfrmConsCTAClientePorConvenioPeriodo::Exibirform()
{
    if (Untfuncoes::FiltrarUsuario(MDIdentity->iLOJ_CODIGO, MDIdentity->sUSU_NOME, QStringLiteral("frmConsCTAClientePorConvenioPeriodo"), true) == 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    TfrmConsCTAClientePorConvenioPeriodo tela;
    tela.exec();
}

void TfrmConsCTAClientePorConvenioPeriodo::limpar()
{
    lstResultado->clear();
    edtNome->setText(QStringLiteral("TODOS"));
    btnImprimir->setEnabled(false);
    btnConsultar->setEnabled(true);
}

QString TfrmConsCTAClientePorConvenioPeriodo::nomeConvenio(int codigo) const
{
    return Convenios::Nome(codigo).value_or(QString());
}

void TfrmConsCTAClientePorConvenioPeriodo::sairCodigo()
{
    if (edtCodigo->text().isEmpty()) {
        edtNome->setText(QStringLiteral("TODOS"));
        return;
    }
    const std::optional<QString> nome = Convenios::Nome(edtCodigo->text().toInt());
    if (nome) {
        edtNome->setText(*nome);
        btnConsultar->setEnabled(false);
    } else {
        edtNome->setText(QStringLiteral("Convênio não cadastrado."));
    }
}

bool TfrmConsCTAClientePorConvenioPeriodo::Consultar()
{
    auto recusar = [](QLineEdit *e, const QString &texto) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, false);
        Untfuncoes::Mensagem(kAtencao, texto);
        e->setFocus();
        return false;
    };
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
    const QDate de = CamposData::ler(mkeDataInicial), ate = CamposData::ler(mkeDataFinal);
    if (!de.isValid())
        return recusar(mkeDataInicial, QStringLiteral("Data inicial inválida."));
    if (!ate.isValid())
        return recusar(mkeDataFinal, QStringLiteral("Data final inválida."));
    if (de > ate)
        return recusar(mkeDataFinal, QStringLiteral("Data Final deve ser maior ou igual a Data Inicial."));
    const int cnv = edtCodigo->text().toInt();
    if (!edtCodigo->text().isEmpty() && !Convenios::Nome(cnv)) {
        edtNome->clear();
        recusar(edtCodigo, QStringLiteral("Convênio não cadastrado."));
        limpar();
        return false;
    }
    const auto linhas = ExtratoConvenioPeriodo::Consultar(cnv, de, ate);
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, false);
    if (!linhas)
        return false;
    if (linhas->empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existem pendências por convênio."));
        limpar();
        edtCodigo->setFocus();
        return false;
    }
    m_linhas = *linhas;
    lstResultado->clear();
    lstResultado->addItems(ExtratoConvenioPeriodo::Relatorio(m_linhas, de, ate, 48, QDateTime::currentDateTime(),
                                                             [this](int c) { return nomeConvenio(c); }));
    btnImprimir->setEnabled(true);
    lstResultado->setFocus();
    return true;
}

bool TfrmConsCTAClientePorConvenioPeriodo::Imprimir()
{
    if (!btnImprimir->isEnabled() || !Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão?")))
        return false;
    const QDate de = CamposData::ler(mkeDataInicial), ate = CamposData::ler(mkeDataFinal);
    return ImpressaoExtrato::Imprimir(56, [&](int largura, const tImpressora &) -> std::optional<QStringList> {
        return ExtratoConvenioPeriodo::Relatorio(m_linhas, de, ate, largura, QDateTime::currentDateTime(),
                                                 [this](int c) { return nomeConvenio(c); });
    });
}

bool TfrmConsCTAClientePorConvenioPeriodo::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn && o == edtCodigo && !m_entrando) {
        limpar();
        edtCodigo->clear();
    }
    if (e->type() == QEvent::FocusOut && o == edtCodigo)
        sairCodigo();
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == edtCodigo)
                mkeDataInicial->setFocus();
            else if (o == mkeDataInicial)
                mkeDataFinal->setFocus();
            else if (o == mkeDataFinal)
                (void)Consultar();
            return o != lstResultado;
        }
        if (k == Qt::Key_Escape) {
            if (o == lstResultado) {
                m_entrando = true;
                edtCodigo->setFocus();
                m_entrando = false;
            } else {
                reject();
            }
            return true;
        }
        if (k == Qt::Key_F2 && o == edtCodigo) {
            btnConsultar->click();
            return true;
        }
    }
    return DialogoMendro::eventFilter(o, e);
}

void TfrmConsCTAClientePorConvenioPeriodo::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() != Qt::NoModifier)
        return DialogoMendro::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_F5: (void)Imprimir(); return;
    case Qt::Key_F7:
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_F12: (void)Untfuncoes::MenuFiscal(); return;
    default: DialogoMendro::keyPressEvent(e);
    }
}
