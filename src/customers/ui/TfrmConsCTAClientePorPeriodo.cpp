#include "customers/ui/TfrmConsCTAClientePorPeriodo.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "customers/ExtratoPeriodo.h"
#include "sale/model/TelasCliente.h"
#include "shell/access/Untfuncoes_acesso.h"
#include "shell/kit/DialogoMendro.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

class TelaExtratoPeriodo : public DialogoMendro
{
public:
    TelaExtratoPeriodo(int cliente, int conta)
        : DialogoMendro(QStringLiteral("Consulta Conta Cliente POR PERÍODO")), m_cliente(cliente), m_conta(conta),
          m_quitada(cliente > 0 && conta > 0)
    {
        setObjectName(QStringLiteral("frmConsCTAClientePorPeriodo"));
        layoutCorpo()->addWidget(new QLabel(QStringLiteral("Consulta Conta Cliente - Por Período"), corpo()));
        auto *grade = new QGridLayout;
        layoutCorpo()->addLayout(grade);
        grade->addWidget(new QLabel(QStringLiteral("Cliente"), corpo()), 0, 0);
        grade->addWidget(new QLabel(QStringLiteral("Nome"), corpo()), 0, 1);
        grade->addWidget(new QLabel(QStringLiteral("Data"), corpo()), 0, 3);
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
        btConsCli = new QPushButton(QStringLiteral("Consultar Cliente [F2]"), corpo());
        btConsCli->setObjectName(QStringLiteral("btConsCli"));
        btConsCli->setFocusPolicy(Qt::NoFocus);
        grade->addWidget(btConsCli, 1, 2);
        auto data = [&](const char *nome, int coluna) {
            auto *e = new QLineEdit(corpo());
            e->setObjectName(QString::fromLatin1(nome));
            e->setInputMask(QStringLiteral("00/00/0000;_"));
            grade->addWidget(e, 1, coluna);
            return e;
        };
        mkeDataInicial = data("mkeDataInicial", 3);
        mkeDataFinal = data("mkeDataFinal", 4);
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
        btImprimir = new QPushButton(QStringLiteral("Imprimir [F5]"), corpo());
        btImprimir->setObjectName(QStringLiteral("btImprimir"));
        btFechar = new QPushButton(QStringLiteral("Fechar [ESC]"), corpo());
        btFechar->setObjectName(QStringLiteral("btFechar"));
        botoes->addWidget(btImprimir);
        botoes->addWidget(btFechar);

        QObject::connect(btConsCli, &QPushButton::clicked, this, [this] { consultarCliente(); });
        QObject::connect(btImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
        QObject::connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
        QObject::connect(edtCodigo, &QLineEdit::editingFinished, this, [this] { nomeCliente(); });
        edtCodigo->installEventFilter(this);
        mkeDataInicial->installEventFilter(this);
        mkeDataFinal->installEventFilter(this);
        lstResultado->installEventFilter(this);
        const QString hoje = MDIdentity->dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy"));
        mkeDataInicial->setText(hoje);
        mkeDataFinal->setText(hoje);
        limpar();
        if (m_quitada) {
            edtCodigo->setText(QString::number(m_cliente));
            btConsCli->hide();
            nomeCliente();
            consultar();
        }
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn && o == edtCodigo)
            limpar();
        if (e->type() != QEvent::KeyPress)
            return DialogoMendro::eventFilter(o, e);
        const int k = static_cast<QKeyEvent *>(e)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (o == edtCodigo && enter) {
            focarData(mkeDataInicial);
            return true;
        }
        if (o == mkeDataInicial && enter) {
            focarData(mkeDataFinal);
            return true;
        }
        if (o == mkeDataFinal && enter) {
            consultar();
            return true;
        }
        if (k == Qt::Key_Escape) {
            if (o == lstResultado) {
                if (m_quitada)
                    reject();
                else
                    mkeDataFinal->setFocus();
                return true;
            }
            if (o == mkeDataInicial || o == mkeDataFinal) {
                edtCodigo->setFocus();
                return true;
            }
            if (o == edtCodigo) {
                reject();
                return true;
            }
        }
        return DialogoMendro::eventFilter(o, e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return DialogoMendro::keyPressEvent(e);
        switch (e->key()) {
        case Qt::Key_F2:
            if (btConsCli->isVisible())
                consultarCliente();
            return;
        case Qt::Key_F5: imprimir(); return;
        case Qt::Key_F7: reject(); return;
        default: return DialogoMendro::keyPressEvent(e);
        }
    }

private:
    // A date is typed from its first position.
    static void focarData(QLineEdit *e)
    {
        e->setFocus();
        e->setCursorPosition(0);
    }
    void limpar()
    {
        edtNome->clear();
        lstResultado->clear();
        btImprimir->setEnabled(false);
        edtCodigo->selectAll();
    }
    void nomeCliente()
    {
        const QString codigo = edtCodigo->text().trimmed();
        if (codigo.isEmpty()) {
            edtNome->setText(QStringLiteral("TODOS"));
            return;
        }
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT CLI_NOME FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"), ds,
                                  TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", codigo.toInt()}})
            != TMDDatabase::rsOk)
            return;
        if (ds->IsEmpty())
            Avisos::aviso(QStringLiteral("Cliente não cadastrado."));
        else
            edtNome->setText(ds->FieldByName(QStringLiteral("CLI_NOME")).asString());
    }
    void consultarCliente()
    {
        const int codigo = TelasCliente::ConsultarPorNome();
        if (codigo <= 0) {
            edtCodigo->setFocus();
            limpar();
            return;
        }
        edtCodigo->setText(QString::number(codigo));
        nomeCliente();
        focarData(mkeDataInicial);
    }
    bool criterios(ExtratoPeriodo::Criterios &c)
    {
        c.CLI_CODIGO = edtCodigo->text().trimmed().toInt();
        c.VCL_CONTROLE = m_quitada ? m_conta : 0;
        if (m_quitada)
            return true;
        if (!mkeDataInicial->text().contains(QRegularExpression(QStringLiteral("\\d")))) {
            Avisos::aviso(QStringLiteral("Digite uma data para consulta."));
            mkeDataInicial->setFocus();
            return false;
        }
        c.inicio = QDate::fromString(mkeDataInicial->text(), QStringLiteral("dd/MM/yyyy"));
        if (!c.inicio.isValid()) {
            Avisos::aviso(QStringLiteral("Data inicial inválida."));
            mkeDataInicial->setFocus();
            return false;
        }
        c.fim = QDate::fromString(mkeDataFinal->text(), QStringLiteral("dd/MM/yyyy"));
        if (!c.fim.isValid()) {
            Avisos::aviso(QStringLiteral("Data final inválida."));
            mkeDataFinal->setFocus();
            return false;
        }
        return true;
    }
    void consultar()
    {
        ExtratoPeriodo::Criterios c;
        if (!criterios(c))
            return;
        Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
        const std::optional<QStringList> linhas = ExtratoPeriodo(c).Linhas(48);
        Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
        if (!linhas)
            return;
        if (linhas->isEmpty()) {
            Avisos::aviso(edtCodigo->text().trimmed().isEmpty() ? QStringLiteral("Não há Cliente com pendência neste dia.")
                                                                 : QStringLiteral("Cliente sem pendência neste dia."));
            edtCodigo->setFocus();
            limpar();
            return;
        }
        m_criterios = c;
        lstResultado->clear();
        lstResultado->addItem(QString()); // the statement begins with an empty line
        lstResultado->addItems(*linhas);
        btImprimir->setEnabled(true);
        lstResultado->setFocus();
    }
    void imprimir()
    {
        if (!btImprimir->isEnabled() || !Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão?")))
            return;
        (void)ExtratoPeriodo(m_criterios).Imprimir(); // a refusal was told by the printing
    }

    int m_cliente, m_conta;
    bool m_quitada;
    ExtratoPeriodo::Criterios m_criterios;
    QLineEdit *edtCodigo, *edtNome, *mkeDataInicial, *mkeDataFinal;
    QListWidget *lstResultado;
    QPushButton *btConsCli, *btImprimir, *btFechar;
};

} // namespace

void TfrmConsCTAClientePorPeriodo::Exibirform(int CLI_CODIGO, int VCL_CONTROLE)
{
    const int nivel = Untfuncoes::FiltrarUsuario(*MDDatabase, MDIdentity->iLOJ_CODIGO, MDIdentity->sUSU_NOME,
                                                 QStringLiteral("frmConsCTAClientePorPeriodo"));
    if (nivel <= 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    TelaExtratoPeriodo t(CLI_CODIGO, VCL_CONTROLE);
    t.exec();
}
