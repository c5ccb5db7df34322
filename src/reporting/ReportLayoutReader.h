#pragma once

#include "ReportLayout.h"

class QIODevice;
class QXmlStreamReader;

namespace torvel {

// Reads the XML layout format:
//
//   <report paper="A4|Letter|Legal|A5" [width= height= (mm)] orientation="portrait|landscape"
//           left= top= right= bottom= (margins, mm)>
//     <band kind="pageHeader|pageFooter|masterData|detailHeader|detailData|summary"
//           [dataset=] height= [newPage="true"]>
//       <text|richText|line|box|picture|barcode left= top= width= height=
//             [font= size= bold= italic= align="left|center|right" valign="top|center|bottom"
//              frame= frameWidth= grows= stretches= format=]>content</...>
//     </band>
//   </report>
//
// A picture's content is its PNG or JPEG image in base64. Throws
// ReportLayoutError naming the source and the line of the first fault.
class ReportLayoutReader {
public:
    static ReportLayout readFile(const QString& path);
    static ReportLayout read(QIODevice& device, const QString& sourceName);
};

} // namespace torvel
