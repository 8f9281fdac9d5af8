// "My analytics" printed: the analytics document under the page's name, with the period as its
// filter, no logo and no headline tiles.
import { AnalyticsDownloadButton } from '@/ui/gradingDocuments';
import type { AnalyticsSection } from '../engine/types';
import { analyticsPdf } from '../exports/analyticsPdf';

export function MyAnalyticsPdfButton({
  sections,
  periodLabel,
  fileName,
  disabled,
}: {
  sections: readonly AnalyticsSection[];
  periodLabel: string;
  fileName: string;
  disabled: boolean;
}) {
  const document =
    sections.length > 0
      ? () =>
          analyticsPdf({
            schoolName: 'My analytics',
            filterLabel: periodLabel,
            headline: [],
            sections,
          })
      : null;
  return <AnalyticsDownloadButton document={document} fileName={fileName} disabled={disabled} />;
}
