#include "kit/Untfuncoes_executartela.h"

#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"

#include <QStringList>
#include <exception>

namespace Untfuncoes {

namespace {

void tratarErro(const QString &tipo, const QString &erro)
{
    QStringList desfeitas;
    if (ModuloExiste()) {
        TMDCore *m = &ModuloAtual();
        for (quint8 c : MDDatabase(*m).CancelarTrabalhoAberto())
            desfeitas << QString::number(c);
        const QString linha = QStringLiteral("Erro não tratado na tela (%1): %2. Transações desfeitas: %3")
                                  .arg(tipo, erro, desfeitas.isEmpty() ? QStringLiteral("nenhuma") : desfeitas.join(QStringLiteral(", ")));
        if (MDDatabase(*m).aoGravarLogErro)
            MDDatabase(*m).aoGravarLogErro(linha);
        else
            MDLogs(*m).GravarLogTXT(linha);
        if (MDDatabase(*m).aoLiberarEntrada)
            MDDatabase(*m).aoLiberarEntrada();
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
