/*
 * Builds the question window in code, runs it and returns the number tied to the button clicked.
 */
#include "sale/table/ui/TfrmConfFechMesa.h"

#include "kit/DialogoMendro.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int TfrmConfFechMesa::ExibirForm(const QString &Mensagem, bool Expandido, int Botao)
{
    DialogoMendro d(QStringLiteral("ATENÇÃO"));
    d.setObjectName(QStringLiteral("frmConfFechMesa"));
    auto *lbMensagem = new QLabel(Mensagem, d.corpo());
    lbMensagem->setObjectName(Expandido ? QStringLiteral("lbExpandido") : QStringLiteral("lbMensagem"));
    QFont fonte = lbMensagem->font();
    fonte.setBold(true);
    fonte.setPixelSize(Expandido ? 24 : 19);
    lbMensagem->setFont(fonte);
    lbMensagem->setAlignment(Qt::AlignCenter);
    lbMensagem->setWordWrap(true);
    lbMensagem->setFixedWidth(669);
    lbMensagem->setMinimumHeight(92); // a longer text makes the window taller
    d.layoutCorpo()->addWidget(lbMensagem);
    auto *linha = new QHBoxLayout;
    d.layoutCorpo()->addLayout(linha);
    // This answer stands when the window closes without a click on one of the buttons, since the
    // dialog's own result is not read.
    int resposta = Reabrir;
    QPushButton *foco = nullptr;
    const struct
    {
        const char *texto, *nome;
        int resposta;
    } botoes[] = {{"Sim", "btnSim", Fechar}, {"Não", "btnNao", Reabrir}, {"Cancelar", "btnCancelar", Desistir},
                  {"Fechamento Parcial", "btnFechParc", FechamentoParcial}};
    for (const auto &b : botoes) {
        auto *botao = new QPushButton(QString::fromUtf8(b.texto), d.corpo());
        botao->setObjectName(QString::fromLatin1(b.nome));
        botao->setFixedWidth(160);
        botao->setAutoDefault(false);
        const int r = b.resposta;
        QObject::connect(botao, &QPushButton::clicked, &d, [&d, &resposta, r] {
            // All four buttons accept the dialog; only this value tells them apart, so it is
            // stored before the window closes.
            resposta = r;
            d.accept();
        });
        linha->addWidget(botao);
        // FechamentoParcial is last in the array, so it takes the focus only when no earlier
        // button matched: Botao 2 focuses "Não", while 4 or 0 focuses "Fechamento Parcial". Thus
        // foco is never null at setFocus below.
        if (r == Botao || (!foco && r == FechamentoParcial))
            foco = botao;
    }
    foco->setFocus();
    d.execSobreFundo();
    return resposta;
}
