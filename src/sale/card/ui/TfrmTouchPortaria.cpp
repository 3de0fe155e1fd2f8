#include "sale/card/ui/TfrmTouchPortaria.h"

#include "core/Autorizacao.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "kit/DialogoVenda.h"
#include "sale/model/TiposVenda.h"
#include "sale/card/ui/PecasCartao.h"

#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>
#include <vector>

namespace {

// A press on the watched widget itself (not on a child control) runs `acao`.
class ToqueFundo : public QObject
{
public:
    ToqueFundo(QObject *alvo, std::function<void()> acao) : m_alvo(alvo), m_acao(std::move(acao)) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_alvo && e->type() == QEvent::MouseButtonPress) {
            m_acao();
            return true;
        }
        return false;
    }

private:
    QObject *m_alvo;
    std::function<void()> m_acao;
};

struct TaxaPortaria
{
    int codigo = 0;
    QString referencia;
    Currency valor;
    bool autorizacao = false;
};

// The keyboard dialog and its touch twin: the same rows and the same choice; the keyboard one
// picks a row by a double click, the touch one by a touch.
bool escolherPortaria(bool touch, int &POR_CODIGO, Currency &POR_VALOR)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT POR_VALOR, POR_REFERENCIA, POR_CODIGO, POR_AUTORIZACAO FROM CADPORTARIA "
                                             "WHERE LOJ_CODIGO = :LOJ ORDER BY POR_VALOR"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}})
        != TMDDatabase::rsOk)
        return false; // told by the database layer
    std::vector<TaxaPortaria> taxas;
    for (ds->First(); !ds->Eof(); ds->Next())
        taxas.push_back({int(ds->FieldByName(QStringLiteral("POR_CODIGO")).asInteger()),
                         ds->FieldByName(QStringLiteral("POR_REFERENCIA")).asString(),
                         ds->FieldByName(QStringLiteral("POR_VALOR")).asCurrency(),
                         ds->FieldByName(QStringLiteral("POR_AUTORIZACAO")).asString() == QLatin1String("S")});

    DialogoVenda d(QStringLiteral("Portaria"));
    d.setObjectName(touch ? QStringLiteral("frmTouchPortaria") : QStringLiteral("frmPortaria"));
    // the touch twin fills the screen under the tab card's title bar; the keyboard one keeps its size
    if (touch)
        d.telaCheiaVenda({.tipoVenda = tvCartao, .fechar = true, .corpoInteiro = true, .relogioSegundos = 30});
    else
        d.rodapeVenda();
    auto *grade = new QTableWidget(int(taxas.size()), 3, d.corpo());
    grade->setObjectName(QStringLiteral("dbcgPortaria"));
    grade->setHorizontalHeaderLabels({QStringLiteral("Valor"), QStringLiteral("Referência"), QStringLiteral("Código")});
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont f = grade->font();
    f.setPointSize(touch ? 14 : 11);
    grade->setFont(f);
    for (size_t i = 0; i < taxas.size(); ++i) {
        auto *valor = new QTableWidgetItem(taxas[i].valor.format(QStringLiteral("###,##0.00")).trimmed());
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->setItem(int(i), 0, valor);
        grade->setItem(int(i), 1, new QTableWidgetItem(taxas[i].referencia));
        grade->setItem(int(i), 2, new QTableWidgetItem(QString::number(taxas[i].codigo)));
    }
    if (!taxas.empty())
        grade->selectRow(0);
    grade->setMinimumWidth(480);
    if (touch)
        PecasCartao::GradeComPaginas(d.layoutCorpo(), grade, "btnPaginaAcima", "btnPaginaAbaixo");
    else
        d.layoutCorpo()->addWidget(grade);
    // On the touch dialog a tap on its background, outside the grid and the buttons, cancels.
    ToqueFundo fundo(d.corpo(), [&d] { d.reject(); });
    if (touch)
        d.corpo()->installEventFilter(&fundo);
    // The chosen fee; one marked for authorisation waits for a supervisor, and a refusal keeps the
    // dialog open on it. The Enter key takes the same road: it never skips the supervisor, or any
    // operator could charge by a key the fee the store keeps for a supervisor's consent.
    auto confirmar = [&] {
        const int linha = grade->currentRow();
        if (linha < 0 || linha >= int(taxas.size())) {
            // The keyboard dialog with no entrance registered is left by Enter or its button too,
            // and the message below follows; the touch one picks only from a list.
            if (!touch && taxas.empty())
                d.reject();
            return;
        }
        QString supervisor;
        if (taxas[size_t(linha)].autorizacao && !Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), touch, supervisor))
            return;
        d.accept();
    };
    QObject::connect(grade, touch ? &QTableWidget::cellClicked : &QTableWidget::cellDoubleClicked, &d, [&](int linha, int) {
        grade->selectRow(linha);
        confirmar();
    });
    d.aoConfirmar = confirmar;
    d.botao(touch ? QStringLiteral("Cancelar") : QStringLiteral("Cancelar [ESC]"), [&d] { d.reject(); })
        ->setObjectName(QStringLiteral("btnCancelar"));
    d.botao(touch ? QStringLiteral("Confirmar") : QStringLiteral("Confirmar [ENTER]"), confirmar)
        ->setObjectName(QStringLiteral("btnConfirmar"));
    grade->setFocus();
    const bool confirmado = d.execSobreFundo() == QDialog::Accepted;
    if (taxas.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há portaria cadastrada."));
        return false;
    }
    if (!confirmado)
        return false;
    POR_CODIGO = taxas[size_t(grade->currentRow())].codigo;
    POR_VALOR = taxas[size_t(grade->currentRow())].valor;
    return true;
}

} // namespace

bool TfrmTouchPortaria::ExibirForm(int &POR_CODIGO, Currency &POR_VALOR)
{
    return escolherPortaria(true, POR_CODIGO, POR_VALOR);
}

bool TfrmPortaria::ExibirForm(int &POR_CODIGO, Currency &POR_VALOR)
{
    return escolherPortaria(false, POR_CODIGO, POR_VALOR);
}
