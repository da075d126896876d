#include "exchange/webpage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <array>
#include <string_view>

#include "exchange/htmlescape.h"
#include "exchange/jpegwriter.h"
#include "exchange/timingtable.h"
#include "model/project.h"
#include "render/qt/pictureformats.h"

// Resources of a static library are registered by hand, outside any namespace.
static void InitWebPageResource() { Q_INIT_RESOURCE(webpage); }

namespace tidalog {

namespace {

std::string NowText() {
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale;
  return (locale.toString(now.date(), QLocale::ShortFormat) + ' ' +
          locale.toString(now.time(), QLocale::LongFormat))
      .toStdString();
}

// Opens both files before either is committed, so that a folder that refuses the page leaves
// no picture behind either.
bool WriteBoth(const std::string& page, const std::string& pageBytes, const std::string& jpeg,
               const std::string& jpegBytes) {
  QSaveFile pageFile(QString::fromStdString(page)), jpegFile(QString::fromStdString(jpeg));
  if (!pageFile.open(QIODevice::WriteOnly) || !jpegFile.open(QIODevice::WriteOnly)) return false;
  const auto whole = [](QSaveFile& file, const std::string& bytes) {
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
  };
  if (!whole(pageFile, pageBytes) || !whole(jpegFile, jpegBytes)) return false;
  const bool jpegExisted = QFile::exists(jpegFile.fileName());
  if (!jpegFile.commit()) return false;
  if (pageFile.commit()) return true;
  if (!jpegExisted) QFile::remove(jpegFile.fileName());
  return false;
}

}  // namespace

std::string WebPageTemplate() {
  InitWebPageResource();
  QFile resource(QStringLiteral(":/FILE/WP"));
  if (!resource.open(QIODevice::ReadOnly)) return {};
  return resource.readAll().toStdString();
}

std::string FillWebPage(const std::string& pageTemplate, const TWebPageFields& fields) {
  struct TPlaceholder {
    std::string_view Name;
    std::string Value;
    bool Every;
    bool Used = false;
  };
  std::array<TPlaceholder, 5> placeholders{{
      {"$Title", EscapeHtml(fields.Title), true},
      {"$Date", EscapeHtml(fields.Date), true},
      {"$Jpegfile", EscapeHtml(fields.Jpegfile), false},
      {"$Description", EscapeHtmlLines(fields.Description), false},
      {"$TimingTable", fields.TimingTable, false},
  }};
  std::string page;
  std::size_t at = 0;
  while (at < pageTemplate.size()) {
    const std::size_t dollar = pageTemplate.find('$', at);
    page.append(pageTemplate, at, dollar == std::string::npos ? std::string::npos : dollar - at);
    if (dollar == std::string::npos) break;
    at = dollar + 1;
    TPlaceholder* match = nullptr;
    for (TPlaceholder& p : placeholders)
      if ((p.Every || !p.Used) && std::string_view(pageTemplate).substr(dollar).starts_with(p.Name))
        match = &p;
    if (!match) {
      page += '$';
      continue;
    }
    page += match->Value;
    match->Used = true;
    at = dollar + match->Name.size();
  }
  return page;
}

std::string JpegFileFor(const std::string& filename) {
  const QFileInfo page(QString::fromStdString(filename));
  return page.dir().filePath(page.completeBaseName() + QStringLiteral(".jpg")).toStdString();
}

int OutputHTML(TProject& project, TLineal& ruler, const std::string& filename, int labelWidth) {
  TPictureOptions options;
  options.LabelWidth = labelWidth;
  options.Logo = DocumentLogo(project);
  const std::string jpeg = EncodeJpeg(RenderBitmap(project, ruler, options));
  const std::string jpegPath = JpegFileFor(filename);
  TWebPageFields fields;
  fields.Title = project.Title();
  fields.Date = NowText();
  fields.Jpegfile = QFileInfo(QString::fromStdString(jpegPath)).fileName().toStdString();
  fields.Description = project.Description;
  fields.TimingTable = TimingTable(project);
  const std::string page = FillWebPage(WebPageTemplate(), fields);
  if (jpeg.empty() || page.empty()) return -1;
  return WriteBoth(filename, page, jpegPath, jpeg) ? 0 : -1;
}

}  // namespace tidalog
