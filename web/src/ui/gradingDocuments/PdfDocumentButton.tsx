// One button that renders a PDF document and hands it to the downloads tray. The analytics pages
// and the student performance panel use it with their own texts.
import { useRef, useState } from 'react';
import { enqueueDownload } from '../downloads';
import type { EnqueueRequest } from '../downloads';
import { KitButton, useNotify } from '../kit';
import { useLoadingLine } from '../kit/useLoadingLine';

export interface PdfButtonTexts {
  idle: string;
  working: string;
  loading: string;
  /** Prefix of the log line when a build fails. */
  logPrefix: string;
}

export const ANALYTICS_BUTTON_TEXTS: PdfButtonTexts = {
  idle: 'Download PDF',
  working: 'Preparing PDF…',
  loading: 'Generating PDF report…',
  logPrefix: '[AnalyticsDownloadButton] PDF build failed:',
};

export const REPORT_BUTTON_TEXTS: PdfButtonTexts = {
  idle: 'Generate PDF Report',
  working: 'Preparing PDF...',
  loading: 'Generating Report',
  logPrefix: '[GradingDocumentButton] PDF build failed:',
};

/** Resolves after two frames, so a message shown just before is on the screen. */
export function nextFrames(count = 2): Promise<void> {
  return new Promise((resolve) => {
    const step = (left: number) => {
      if (left === 0) resolve();
      else requestAnimationFrame(() => step(left - 1));
    };
    step(count);
  });
}

export interface PdfDocumentButtonProps {
  /** Renders the document; absent while there is nothing to render. */
  document: (() => Promise<Blob>) | null;
  fileName: string;
  disabled?: boolean;
  texts: PdfButtonTexts;
  enqueue?: (request: EnqueueRequest) => unknown;
  waitForPaint?: () => Promise<void>;
}

export function PdfDocumentButton({
  document,
  fileName,
  disabled = false,
  texts,
  enqueue = enqueueDownload,
  waitForPaint = nextFrames,
}: PdfDocumentButtonProps) {
  const notify = useNotify();
  const underLine = useLoadingLine();
  const [working, setWorking] = useState(false);
  const busy = useRef(false);

  const press = async () => {
    if (busy.current || !document) return;
    busy.current = true;
    setWorking(true);
    try {
      await underLine(texts.loading, async () => {
        await waitForPaint();
        const blob = await document();
        enqueue({ kind: 'blob', blob, fileName });
      });
    } catch (err) {
      console.error(texts.logPrefix, err);
      notify('error', 'Failed to generate PDF');
    } finally {
      busy.current = false;
      setWorking(false);
    }
  };

  return (
    <KitButton
      onClick={() => void press()}
      busy={working}
      disabled={disabled || !document}
      busyLabel={texts.working}
    >
      {texts.idle}
    </KitButton>
  );
}

/** The analytics pages' button: "Download PDF". */
export function AnalyticsDownloadButton(props: Omit<PdfDocumentButtonProps, 'texts'>) {
  return <PdfDocumentButton {...props} texts={ANALYTICS_BUTTON_TEXTS} />;
}

/** The student performance panel's button: "Generate PDF Report". */
export function GradingDocumentButton(props: Omit<PdfDocumentButtonProps, 'texts'>) {
  return <PdfDocumentButton {...props} texts={REPORT_BUTTON_TEXTS} />;
}
