// "Download": the chosen reports as one PDF, handed to the downloads tray.
import { useCallback, useState } from 'react';
import { enqueueDownload, type EnqueueRequest } from '@/ui/downloads';
import { useNotify } from '@/ui/kit';
import { weeklyReportPdf, weeklyReportPdfName, type PdfSchool } from './weeklyReportPdf';
import type { WeeklyReport } from './weeklyReportRecord';

export interface WeeklyReportPdfDeps {
  build?: typeof weeklyReportPdf;
  enqueue?: (request: EnqueueRequest) => unknown;
}

export function useWeeklyReportPdf(
  school: PdfSchool | null,
  classLabelOf: (report: WeeklyReport) => string,
  { build = weeklyReportPdf, enqueue = enqueueDownload }: WeeklyReportPdfDeps = {},
) {
  const notify = useNotify();
  const [preparing, setPreparing] = useState(false);
  const download = useCallback(
    async (reports: WeeklyReport[]) => {
      if (!reports.length) return;
      setPreparing(true);
      try {
        const blob = await build(reports, school ?? {}, classLabelOf);
        enqueue({ kind: 'blob', blob, fileName: weeklyReportPdfName(reports) });
      } catch (err) {
        console.error('[weekly reports] PDF failed:', err);
        notify('error', "Couldn't make the PDF. Try again.");
      } finally {
        setPreparing(false);
      }
    },
    [build, enqueue, school, classLabelOf, notify],
  );
  return { preparing, download };
}
