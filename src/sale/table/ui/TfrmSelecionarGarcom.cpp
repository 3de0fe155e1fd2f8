/*
 * Asks for a waiter's code in a modal dialog and hands back the code and name of the record found.
 * Leaving the field, confirming and searching by name all meet in one text field: the first two
 * look its code up through the same query, the third just fills it in. The record last found sits
 * in a local variable shared by the lambdas, and the caller receives it once the dialog is
 * accepted.
 */
#include "sale/table/ui/TfrmSelecionarGarcom.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/table/Garcons.h"
#include "sale/table/ui/TfrmConsGarcom.h"
#include "kit/DialogoVenda.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

bool TfrmSelecionarGarcom::ExibirForm(int &GAR_CODIGO, QString &GAR_NOME, int TipoVenda)
{
    Q_UNUSED(TipoVenda);
    DialogoVenda d(QStringLiteral("Garçom"));
    d.setObjectName(QStringLiteral("frmSelecionarGarcom"));
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Selecione o garçom:"), d.corpo()));
    auto *form = new QFormLayout;
    d.layoutCorpo()->addLayout(form);
    auto *edtGarcom = new QLineEdit(d.corpo());
    edtGarcom->setObjectName(QStringLiteral("edtGarcom"));
    edtGarcom->setMaxLength(5);
    auto *lblNome = new QLabel(d.corpo());
    lblNome->setObjectName(QStringLiteral("lblNome"));
    form->addRow(QStringLiteral("Garçom"), edtGarcom);
    form->addRow(QStringLiteral("Nome"), lblNome);
    std::optional<Garcons::Garcom> escolhido;
    auto consultar = [&]() -> bool {
        // Text that is no number turns into 0 and is looked up as such. Each query overwrites the
        // previous result, so a failed one also drops a waiter found earlier.
        escolhido = Garcons::ConsultarGarcom(edtGarcom->text().trimmed().toInt());
        if (!escolhido) {
            lblNome->clear();
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Garçom não cadastrado."));
            edtGarcom->setFocus();
            return false;
        }
        lblNome->setText(escolhido->FUN_NOME);
        return true;
    };
    // Qt emits this signal on Enter as well as on leaving the field. The focus test skips Enter,
    // and the visible and result tests keep a closing dialog from querying again.
    QObject::connect(edtGarcom, &QLineEdit::editingFinished, edtGarcom, [&] {
        if (!edtGarcom->text().trimmed().isEmpty() && d.isVisible() && d.result() == 0 && !edtGarcom->hasFocus())
            (void)consultar();
    });
    auto confirmar = [&] {
        if (edtGarcom->text().trimmed().isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o garçom."));
            edtGarcom->setFocus();
            return;
        }
        // The query runs again here because setText in the name search does not emit
        // editingFinished, so the record held may belong to an earlier code.
        if (consultar())
            d.accept();
    };
    d.aoConfirmar = confirmar;
    // The lookup by name puts the chosen code in the field; the name follows when it is confirmed.
    auto consultarNome = [&] {
        int codigo = 0;
        if (TfrmConsGarcom::ExibirForm(codigo, 3))
            edtGarcom->setText(QString::number(codigo));
        edtGarcom->setFocus();
    };
    const auto soDigitos = DialogoVenda::campoDigitos(edtGarcom);
    d.aoTecla = [&, soDigitos](int key, const QString &texto) {
        if (key == Qt::Key_F2) {
            consultarNome();
            return true;
        }
        return soDigitos(key, texto);
    };
    d.botoesConfirmarCancelar(false, confirmar);
    d.botao(QStringLiteral("Consultar [F2]"), consultarNome)->setObjectName(QStringLiteral("btnConsultar"));
    edtGarcom->setFocus();
    // On a false return both output arguments keep the caller's values.
    if (d.execSobreFundo() != QDialog::Accepted || !escolhido)
        return false;
    GAR_CODIGO = escolhido->FUN_CODIGO;
    GAR_NOME = escolhido->FUN_NOME;
    return true;
}
