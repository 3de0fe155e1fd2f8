#include "kit/WidgetPrompter.h"

#include "kit/TfrmCredenciais.h"
#include "kit/TfrmMensagem.h"

#include <QApplication>
#include <QMessageBox>

void WidgetPrompter::mensagem(const PromptMessage &m)
{
    if (m.caixaSistema) {
        if (!m.exibir)
            return;
        QMessageBox box(QMessageBox::Warning, m.titulo, textoParaExibir(m.texto), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
        return;
    }
    TfrmMensagem::Exibir(m);
}

bool WidgetPrompter::confirmar(const PromptQuestion &q)
{
    return TfrmConfirmar::Perguntar(q);
}

bool WidgetPrompter::credenciais(const QString &titulo, const QString &mensagem, bool touch, PromptCredentials &out)
{
    return TfrmCredenciais::ExibirForm(titulo, mensagem, touch, out);
}
