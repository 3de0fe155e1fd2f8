/*
 * Shows what one customer, or all of them, left pending on a chosen day, after checking the user's
 * level for the screen. The code field leads to the date, and Enter on the date runs consultar(),
 * which reads the lines through ExtratoDia and gives them to the base screen. The customer and day
 * of that query are kept in members, and printing builds a new ExtratoDia from them.
 */
#include "customers/ui/TfrmConsCTAClienteDoDia.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_day.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "customers/ExtratoDia.h"
#include "customers/ui/TelaExtrato.h"
#include "sale/model/TelasCliente.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class TelaExtratoDia : public TelaExtrato
{
public:
    TelaExtratoDia()
        : TelaExtrato(QStringLiteral("Consulta Conta Cliente - Consumo do Dia"), QStringLiteral("Consulta Conta Cliente - Consumo do Dia"),
                      QStringLiteral("frmConsCTAClienteDoDia"), QStringLiteral("Fechar [ESC]"))
    {
        grade()->addWidget(new QLabel(QStringLiteral("Data"), corpo()), 0, 3);
        mkeData = new QLineEdit(corpo());
        mkeData->setObjectName(QStringLiteral("mkeData"));
        mkeData->setInputMask(QStringLiteral("00/00/0000;_"));
        grade()->addWidget(mkeData, 1, 3);
        edtDia = new QLineEdit(corpo());
        edtDia->setObjectName(QStringLiteral("edtDia"));
        edtDia->setReadOnly(true);
        edtDia->setFocusPolicy(Qt::NoFocus);
        grade()->addWidget(edtDia, 1, 4);
        montarLista();
        QObject::connect(btConsCli, &QPushButton::clicked, this, [this] { consultarCliente(); });
        QObject::connect(btImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
        // The event filter swallows Enter in both fields, so these two signals serve the case
        // where a field is left by Tab or a click.
        QObject::connect(edtCodigo, &QLineEdit::editingFinished, this, [this] { nomeCliente(); });
        QObject::connect(mkeData, &QLineEdit::editingFinished, this, [this] { diaDaSemana(); });
        edtCodigo->installEventFilter(this);
        mkeData->installEventFilter(this);
        lstResultado->installEventFilter(this);
        // The store's open day, else today.
        QDate dia;
        if (!Untfuncoes::DiaAberto(MDIdentity->iLojaPadrao, dia) || !dia.isValid())
            dia = QDate::currentDate();
        mkeData->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
        // setText() does not emit editingFinished, so the weekday of the initial date has to be
        // filled in by hand.
        diaDaSemana();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn && o == edtCodigo)
            limparExtrato();
        if (e->type() != QEvent::KeyPress)
            return TelaExtrato::eventFilter(o, e);
        const int k = static_cast<QKeyEvent *>(e)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (o == edtCodigo && enter) {
            nomeCliente();
            mkeData->setFocus();
            mkeData->setCursorPosition(0);
            return true;
        }
        if (o == mkeData && enter) {
            consultar();
            return true;
        }
        // Esc walks back one step at a time: from the list, the first press goes to the date, the
        // second to the code and the third closes the screen.
        if (k == Qt::Key_Escape) {
            if (o == lstResultado)
                mkeData->setFocus();
            else if (o == mkeData)
                edtCodigo->setFocus();
            else
                reject();
            return true;
        }
        return TelaExtrato::eventFilter(o, e);
    }

private:
    // An incomplete or impossible date gives an invalid QDate, so callers test isValid() before
    // using it.
    QDate data() const { return QDate::fromString(mkeData->text(), QStringLiteral("dd/MM/yyyy")); }
    // The locale is fixed to Brazilian Portuguese, so the name does not follow the system's
    // language: 05/03/2024 gives "terça-feira".
    void diaDaSemana()
    {
        if (data().isValid())
            edtDia->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(data(), QStringLiteral("dddd")));
    }
    void nomeCliente()
    {
        const QString codigo = edtCodigo->text().trimmed();
        if (codigo.isEmpty()) {
            edtNome->setText(QStringLiteral("TODOS"));
            return;
        }
        const std::optional<QString> nome = nomeDigitado();
        if (!nome)
            return;
        if (nome->isEmpty()) {
            Avisos::aviso(QStringLiteral("Não existem clientes cadastrados."));
            edtCodigo->clear();
            edtNome->clear();
            return;
        }
        edtNome->setText(*nome);
    }
    void consultarCliente()
    {
        const int codigo = TelasCliente::ConsultarPorNome();
        // Without a choice the statement is cleared explicitly, since setFocus() triggers the
        // filter's clearing only if the focus really moves.
        if (codigo <= 0) {
            edtCodigo->setFocus();
            limparExtrato();
            return;
        }
        edtCodigo->setText(QString::number(codigo));
        // A customer chosen here is named just like a typed one, but the query still waits for
        // Enter on the date.
        nomeCliente();
        mkeData->setFocus();
        mkeData->setCursorPosition(0);
    }
    void consultar()
    {
        // The mask leaves its separators in the text, so an untouched date is "//" and not empty.
        // Looking for a digit tells a missing date from a wrong one such as 31/02/2024, which gets
        // the next message.
        if (!mkeData->text().contains(QRegularExpression(QStringLiteral("\\d")))) {
            Avisos::aviso(QStringLiteral("Digite uma data para consulta."));
            mkeData->setFocus();
            return;
        }
        if (!data().isValid()) {
            Avisos::aviso(QStringLiteral("Data Inválida."));
            mkeData->setFocus();
            return;
        }
        diaDaSemana();
        // Kept apart from the fields, so that printing asks for this customer and day even if the
        // fields are typed over later. An empty code becomes 0, meaning all customers.
        m_cliente = edtCodigo->text().trimmed().toInt();
        m_dia = data();
        Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
        const std::optional<QStringList> linhas = ExtratoDia(m_cliente, m_dia).Linhas(48);
        Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
        if (!linhas)
            return; // told by the database layer
        if (linhas->isEmpty()) {
            Avisos::aviso(m_cliente <= 0 ? QStringLiteral("Não há Cliente com pendência neste dia.")
                                         : QStringLiteral("Cliente sem pendência neste dia."));
            edtCodigo->setFocus();
            limparExtrato();
            return;
        }
        // The empty line goes into the screen's copy alone; printing does not pass through this
        // list.
        QStringList texto{QString()}; // the statement begins with an empty line
        texto << *linhas;
        mostrar(texto);
    }
    void imprimir()
    {
        if (confirmarImpressao())
            (void)ExtratoDia(m_cliente, m_dia).Imprimir(); // a refusal was told by the printing
    }

    QLineEdit *mkeData, *edtDia;
    int m_cliente = 0;
    QDate m_dia;
};

} // namespace

// A level of 0 or less ends here, before the constructor asks for the store's open day.
void TfrmConsCTAClienteDoDia::Exibirform()
{
    const int nivel = Untfuncoes::FiltrarUsuario(*MDDatabase, MDIdentity->iLOJ_CODIGO, MDIdentity->sUSU_NOME,
                                                 QStringLiteral("frmConsCTAClienteDoDia"));
    if (nivel <= 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    TelaExtratoDia t;
    // the whole screen: the title bar with its clock and the footer with the fiscal menu's button
    t.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 0, .fechar = false, .corpoInteiro = true, .relogioSegundos = 30});
    t.exec();
}
