#include "core/Untfuncoes_csv.h"

#include "core/ArquivoAtomico.h"

#include "core/db/DataSet.h"

#include <QFileInfo>
#include <QStringList>
#include <stdexcept>

namespace Untfuncoes {

namespace {

bool isNumber(FieldType t)
{
    return t == FieldType::Float || t == FieldType::Numeric;
}

void writeLatin1(const QString &path, const QString &text)
{
    QString erro;
    if (!gravarArquivoAtomico(path, text.toLatin1(), erro))
        throw std::runtime_error((QStringLiteral("Erro ao gravar o arquivo ") + path + QStringLiteral(": ")
                                  + erro).toStdString());
}

QString fieldText(const DataSet &d, int i, const QString &numberMask, bool useMask)
{
    const SqlValue v = d.Field(i);
    if (!isNumber(d.fieldDefs()[size_t(i)].type) || v.isNull())
        return v.asString();
    if (useMask)
        return v.asCurrency().format(numberMask);
    QString s = v.asString();
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

} // namespace

QString csvFileContent(DataSet &Dados)
{
    if (!Dados.Active() && !Dados.Open())
        throw std::runtime_error("Os dados do arquivo CSV não estão disponíveis.");
    QString out;
    QStringList header;
    for (const FieldDef &f : Dados.fieldDefs())
        header << f.name;
    out += header.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (Dados.First(); !Dados.Eof(); Dados.Next()) {
        QStringList line;
        for (int i = 0; i < Dados.FieldCount(); ++i)
            line << fieldText(Dados, i, QString(), false);
        out += line.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return out;
}

void GerarArquivoCSV(DataSet &Dados, const QString &Caminho, const QString &NomeArquivo)
{
    const QString out = csvFileContent(Dados);
    const QFileInfo fi(Caminho);
    QString target;
    if (fi.isDir() || Caminho.endsWith(QLatin1Char('/')) || Caminho.endsWith(QLatin1Char('\\')))
        target = QFileInfo(Caminho + QLatin1Char('/') + NomeArquivo).filePath();
    else if (fi.suffix().isEmpty())
        target = Caminho + NomeArquivo;
    else
        target = Caminho.left(Caminho.size() - fi.suffix().size() - 1) + NomeArquivo;
    writeLatin1(target, out);
}

void SalvaEmCSV(const QString &NomeArquivo, const QString &Separador, const QString &MascaraNumero,
                DataSet &Dados, const QStringList &Campos, const QStringList &Titulos, bool Gravar)
{
    QString out;
    if (Gravar) {
        std::vector<int> idx;
        if (Campos.isEmpty()) {
            for (int i = 0; i < Dados.FieldCount(); ++i) {
                idx.push_back(i);
                out += Dados.fieldDefs()[size_t(i)].name + Separador;
            }
            Dados.First();
        } else {
            for (int i = 0; i < Campos.size(); ++i) {
                const int f = Dados.fieldIndex(Campos[i].trimmed());
                if (f < 0)
                    throw std::runtime_error(
                        QStringLiteral("Campo '%1' não encontrado.").arg(Campos[i]).toStdString());
                idx.push_back(f);
                out += (Titulos.isEmpty() ? Campos[i] : Titulos.value(i)) + Separador;
            }
        }
        out += QStringLiteral("\r\n");
        for (; !Dados.Eof(); Dados.Next()) {
            for (int f : idx)
                out += fieldText(Dados, f, MascaraNumero, true) + Separador;
            out += QStringLiteral("\r\n");
        }
    }
    writeLatin1(NomeArquivo, out);
}

} // namespace Untfuncoes
