#include "shell/kit/Untfuncoes_executartela.h"

#include "core/TMDCore.h"
#include "core/Untfuncoes_dialog.h"

#include <QStringList>
#include <exception>

namespace Untfuncoes {

namespace {

void tratarErro(const QString &tipo, const QString &erro)
{
    QStringList desfeitas;
    if (TMDCore::exists()) {
        TMDCore *m = &TMDCore::atual();
        for (quint8 c : m->CancelarTrabalhoAberto())
            desfeitas << QString::number(c);
        const QString linha = QStringLiteral("Erro não tratado na tela (%1): %2. Transações desfeitas: %3")
                                  .arg(tipo, erro, desfeitas.isEmpty() ? QStringLiteral("nenhuma") : desfeitas.join(QStringLiteral(", ")));
        if (m->aoGravarLogErro)
            m->aoGravarLogErro(linha);
        else
            m->GravarLogTXT(linha);
        if (m->aoLiberarEntrada)
            m->aoLiberarEntrada();
    }
    Mensagem(QStringLiteral("ERRO"),
             QStringLiteral("Ocorreu um erro e a operação foi interrompida. O que ela não tinha gravado foi desfeito.\r")
                 + erro);
}

} // namespace

bool ExecutarTela(const std::function<void()> &tela)
{
    try {
        tela();
        return true;
    } catch (const FbError &e) {
        tratarErro(QStringLiteral("banco de dados"), e.message());
    } catch (const std::exception &e) {
        tratarErro(QStringLiteral("programa"), QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace Untfuncoes
