#pragma once
// Fixed messages of the program, shown through Untfuncoes::Mensagem.
#include <QChar>
#include <QString>

namespace Untfuncoes {

// "Não é possível excluir esse registro, pois ele está relacionado com outras tabelas."
void MensagemFK();
// Text-only report on a printer profile that prints through the system's spooler.
void MsgSemRelWindows();
void MensagemExecutarServidorCaixa();
// "inclusão" for 'I', "alteração" for 'E', empty otherwise.
QString DescEstadoTabela(QChar Estado);

} // namespace Untfuncoes
