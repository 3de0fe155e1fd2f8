/*
 * Reads or writes a single INI value, loading the file anew through IniFile on each call; reading
 * shows a message and falls back to the default on trouble, while writing reports only through its
 * result.
 */
#include "core/Untfuncoes_ini.h"

#include "core/Untfuncoes_dialog.h"

#include <QFileInfo>

namespace Untfuncoes {

QString LeIniStr(const QString &Arquivo, const QString &Secao, const QString &Chave, const QString &Padrao,
                 IniFile::Encoding Codificacao)
{
    if (!QFileInfo(Arquivo).isFile()) {
        Mensagem(QStringLiteral("AVISO"), QStringLiteral("Arquivo Inexistente: ") + Arquivo);
        return Padrao;
    }
    const IniFile ini(Arquivo, Codificacao);
    if (!ini.error().isEmpty()) {
        Mensagem(QStringLiteral("AVISO"), ini.error());
        return Padrao;
    }
    return ini.readString(Secao, Chave, Padrao);
}

bool GrIniStr(const QString &Arquivo, const QString &Secao, const QString &Chave, const QString &Valor,
              IniFile::Encoding Codificacao)
{
    IniFile ini(Arquivo, Codificacao);
    ini.writeString(Secao, Chave, Valor);
    // When nothing was modified there is nothing to save, and that counts as success.
    return !ini.modified() || ini.save();
}

} // namespace Untfuncoes
