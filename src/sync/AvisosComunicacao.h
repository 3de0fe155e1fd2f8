#pragma once
// What the synchronisation shows the operator besides the exchange window: the notice of a
// connection that could not be made, a message the head office sent, the products whose reference
// products are missing, and the progress of the movement file being written. Each goes through a
// hook of this registry; the communication menu's screens fill them with their notices at start,
// and without them (the host's run, tests) the messages go to the prompt interface.
#include "core/CorrecaoReducaoZ.h"
#include "core/Gancho.h"

#include <QString>

namespace Sincronismo {

struct Ganchos
{
    static constexpr const char *Registro = "Sincronismo::Ganchos";
    // The Z counters of the days about to be sent set from the stored reductions (the tax files'
    // correction, filled by the shell).
    GanchoCorrecaoCRZ corrigirCRZ{Registro, "corrigirCRZ"};
    // "Conexão não estabelecida.": the port tried and the reason, already translated.
    Gancho<void(int Porta, const QString &MensagemOriginal)> erroConexao;
    // A message of the head office: kind 0 information, 1 warning, 2 error; the title as sent;
    // whether the alternative server carried the connection; the text with its line breaks.
    Gancho<void(int iIcone, const QString &sTitulo, bool bConectarServidorAlternativo, const QString &sMensagem)> mensagemServidor;
    // The products whose reference products the catalogue lacks, one per line.
    Gancho<void(const QString &ps_Mensagem)> produtosReferencia;
    // The progress notice: shown anew (title, message, steps) or only closed (Exibir false).
    Gancho<void(const QString &Titulo, const QString &Mensagem, bool Exibir, int Maximo)> mensagemComProgresso;
    // One step of the progress notice; nothing when it is not open.
    Gancho<void()> atualizarMensProgresso;
    // A new length of the open progress notice's bar, the steps made kept; nothing when none is open.
    Gancho<void(int Maximo)> definirMaximoMensProgresso;

    Ganchos();
    static Ganchos &instancia();
};

// The connection-error notice's fixed text, above the reason.
QString TextoErroConexao();
// The error number after the first "# " of a connection error, up to its line end; -1 without one.
int NumeroErroSocket(const QString &Mensagem);
// "(number)" and the table's text for a known number; the message as it came otherwise.
QString MensagemErroSocket(int Numero, const QString &Mensagem);
// The reason of a failed connection as the notice shows it, shown with the port.
void TratarMensagemErroSocket(int Porta, const QString &Mensagem);
// A message of the head office (its "<br>" already line breaks).
void Dialogo(int iIcone, const QString &Titulo, const QString &Texto, bool ServidorAlternativo);
// The reference-products notice of a list of "code | description - Ref.: code" lines.
void AvisarProdutosReferencia(const QString &Lista);
// The progress notice (closed first when open); without Exibir only closed.
void MensagemComProgresso(const QString &Titulo, const QString &Mensagem, bool Exibir, int Maximo);
void AtualizarMensProgresso();
void DefinirMaximoMensProgresso(int Maximo);

} // namespace Sincronismo
