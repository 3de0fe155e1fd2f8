/*
 * Lists the cancelled items of table sales with their justifications, for store 1, by terminal,
 * opening and period. The text is written in memory, shown in a viewer and, once confirmed,
 * printed from the same bytes. The inherited query button, grid and print button are hidden, so
 * all the work goes through btnConsultarClick, reached from the new button, from F2 outside the
 * terminal field and from Enter in the final date.
 */
#include "reports/ui/TFrmRelaJustCancVend.h"

#include "core/Untfuncoes_dialog.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "reports/ControleJustificativa.h"
#include "reports/MenuRelatorio.h"
#include "kit/Untfuncoes_mensagens.h"
#include "kit/Untfuncoes_tela.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The table sales are those of store 1, whatever store the program is on.
constexpr int kLoja = 1;
// Used twice, to read the printer's settings before the query and to print at the end; both must
// name the same report, or the checks would be made on another printer's settings.
constexpr int kRelatorio = 103;
constexpr int kModulo = 61;

} // namespace

TFrmRelaJustCancVend::TFrmRelaJustCancVend(QWidget *parent)
    : TelaRelatorio(QStringLiteral("frmRelaJustCancVend"), QStringLiteral("Justificativa de Cancelamentos da Venda Mesa"), parent)
{
    m_semConsulta = true;
    // The store list exists for the access check only: never shown, never focused.
    cbxLoja->hide();
    cbxLoja->setFocusPolicy(Qt::NoFocus);
    // The label is found by its text, so it would stay visible beside the hidden list if the
    // frame's wording changed.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->text() == QLatin1String("Loja"))
            l->hide();
    // btConsultar is the inherited button; btnConsultar, one letter apart, is the one created
    // below and the one the operator sees.
    btConsultar->hide();
    gridFatData->hide();
    btnImprimir->hide();
    btnConsultar = adicionarBotaoRodape(QStringLiteral("btnConsultar"), QStringLiteral("Consulta [F2]"));
    connect(btnConsultar, &QPushButton::clicked, this, &TFrmRelaJustCancVend::btnConsultarClick);

    QHBoxLayout *h = filtros();
    h->addWidget(new QLabel(QStringLiteral("PDV"), this));
    edtPDV = Relatorios::campoNumerico(this, QStringLiteral("edtPDV"), 4);
    h->addWidget(edtPDV);
    btnPDV = new QPushButton(QStringLiteral("(F2)"), this);
    btnPDV->setObjectName(QStringLiteral("btnPDV"));
    btnPDV->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
    // Without a focus policy, a click leaves the cursor where it was and does not set off the
    // leaving check of edtPDV.
    btnPDV->setFocusPolicy(Qt::NoFocus);
    h->addWidget(btnPDV);
    edtPDV_DESCRICAO = new QLineEdit(this);
    edtPDV_DESCRICAO->setObjectName(QStringLiteral("edtPDV_DESCRICAO"));
    edtPDV_DESCRICAO->setReadOnly(true);
    edtPDV_DESCRICAO->setFocusPolicy(Qt::NoFocus);
    edtPDV_DESCRICAO->setMinimumWidth(160);
    h->addWidget(edtPDV_DESCRICAO);
    h->addWidget(new QLabel(QStringLiteral("Abertura"), this));
    edtAbertura = Relatorios::campoNumerico(this, QStringLiteral("edtAbertura"), 2);
    h->addWidget(edtAbertura);

    m_pdv.codigo = edtPDV;
    m_pdv.nome = edtPDV_DESCRICAO;
    m_pdv.titulo = QStringLiteral("Consulta de PDV");
    m_pdv.tabela = QStringLiteral("CADPDV");
    m_pdv.colunaCodigo = QStringLiteral("PDV_CODIGO");
    m_pdv.colunaNome = QStringLiteral("PDV_DESCRICAO");
    m_pdv.condicao = QStringLiteral("LOJ_CODIGO = :L");
    m_pdv.inexistente = QStringLiteral("PDV não cadastrado.");
    // The lookup takes its store from here and not from the hidden list, so it agrees with the
    // store of the query.
    m_pdv.loja = [] { return kLoja; };
    // An unknown terminal is told and emptied, and Enter goes on from it all the same.
    conferirAoSair(edtPDV, [this] {
        if (!m_pdv.conferir())
            edtPDV->clear();
        return true;
    });
    connect(btnPDV, &QPushButton::clicked, this, [this] { (void)m_pdv.pesquisar(); });
    setTabOrder(edtPDV, edtAbertura);
    setTabOrder(edtAbertura, dedInicial);
    setTabOrder(dedInicial, dedFinal);
    resize(820, 200);
}

void TFrmRelaJustCancVend::ExibirForm()
{
    TFrmRelaJustCancVend t;
    if (!t.PopularLojas())
        return;
    // No store stays selected; the query takes kLoja instead.
    t.cbxLoja->setCurrentIndex(-1);
    Untfuncoes::TelaAlphaBlend fundo;
    t.edtPDV->setFocus();
    t.exec();
}

// Each check ends the run at the first failure, before the query. The audit row is written when
// the printer is a Windows one and at the end of a full run, even if printing is declined; a bad
// date, a refused terminal, a "no" to the 80-column question or a failed query leaves none.
void TFrmRelaJustCancVend::btnConsultarClick()
{
    const QDate ini = Relatorios::LerData(dedInicial->text());
    const QDate fim = Relatorios::LerData(dedFinal->text());
    if (!ini.isValid() || !fim.isValid() || ini > fim) {
        // The initial date is judged first. Two valid dates in reverse, such as the 10th to the
        // 9th, put the focus on the final one; equal dates pass.
        QLineEdit *campo = !ini.isValid() ? dedInicial : dedFinal;
        Relatorios::Aviso(!ini.isValid() ? QStringLiteral("Data Inicial inválida")
                          : !fim.isValid() ? QStringLiteral("Data Final inválida")
                                           : QStringLiteral("Data final deve ser maior ou igual a data inicial."));
        campo->setFocus();
        return;
    }
    // The terminal typed is checked again: one no longer registered is not taken as a filter.
    if (!m_pdv.conferir()) {
        edtPDV->clear();
        return;
    }
    tImpressora imp;
    Untfuncoes::DadosImpressora(kRelatorio, imp);
    if (imp.ImpWindows) {
        // A text report has no Windows layout: the operator is told, nothing is written.
        Untfuncoes::MsgSemRelWindows();
        Relatorios::auditar(kModulo);
        return;
    }
    if (imp.TipoColuna != 3 && !Untfuncoes::Confirmar(QStringLiteral("Este relatório é configurado para impressão em 80 colunas ou superior.\n"
                                                                     "Deseja imprimir mesmo assim?")))
        return;
    Controle::FiltroJustificativa f;
    f.loja = kLoja;
    f.pdv = m_pdv.valor();
    // Blank becomes -1, so it stays distinct from a typed 0: "" gives -1, "0" gives 0 and "12"
    // gives 12.
    f.abertura = edtAbertura->text().trimmed().isEmpty() ? -1 : edtAbertura->text().toInt();
    f.inicial = ini;
    f.final = fim;
    const std::optional<Relatorios::Tabela> t = Relatorios::Ler(Controle::ItensCanceladosMesa(f));
    if (!t)
        return; // the database's refusal was shown
    ArquivoImpressao F;
    {
        // The inner block ends the wait before the viewer and the print question open.
        const Relatorios::Espera aguarde;
        F.abrirMemoria();
        Controle::TextoJustificativa(F, {cbxLoja->currentText(), ini, fim}, *t);
    }
    const QByteArray texto = F.conteudo();
    const QString arquivo = Relatorios::arquivoTemporario(QStringLiteral("JustificativaCancelamento.txt"));
    // The question is asked only if mostrarArquivo returns true. The print result is dropped, so
    // the audit row below does not depend on it.
    if (Relatorios::mostrarArquivo(arquivo, texto, QStringLiteral("Justificativa de Cancelamento"), QStringLiteral("JustificativaCancelamento.txt")) &&
        Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão?")))
        (void)Relatorios::ImprimirPerfil(kRelatorio, {}, {}, [&](ArquivoImpressao &P, const tImpressora &) { P.escreverBytes(texto); }, false, true,
                                         nullptr, true);
    Relatorios::auditar(kModulo);
}

void TFrmRelaJustCancVend::keyPressEvent(QKeyEvent *e)
{
    // Keypad Enter carries its own modifier, which is not in this mask, so it still works;
    // combinations with Shift, Ctrl or Alt go to the frame.
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        switch (e->key()) {
        case Qt::Key_F2:
            if (focusWidget() == edtPDV) {
                (void)m_pdv.pesquisar(); // a terminal chosen moves on as a typed one does
            } else {
                btnConsultarClick();
            }
            return;
        // Swallowed here so that the key never reaches the frame, whose print button is hidden on
        // this screen.
        case Qt::Key_F6:
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (focusWidget() == dedFinal) {
                btnConsultarClick();
                return;
            }
            break;
        default:
            break;
        }
    }
    TelaRelatorio::keyPressEvent(e);
}

void RegistrarJustificativaCancelamento()
{
    // The entry holds only a function; a new screen is built each time it is called.
    MenuRelatorio::registrar({28, QStringLiteral("btnJustCancVend"), QStringLiteral("Justificativa de Cancelamentos Venda Mesa"),
                              [] { TFrmRelaJustCancVend::ExibirForm(); }});
}
