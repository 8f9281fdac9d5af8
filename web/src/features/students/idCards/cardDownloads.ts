// The designer's downloads: the card PDF, A4 sheets, and a zip of 300 dpi PNG faces.
import JSZip from 'jszip';
import {
  buildCardDocument,
  cardFileBase,
  cardFileParts,
  type CardAssets,
  type CardSchool,
  type IdCard,
  type IdCardSettings,
  type PreparedCard,
} from '@/ui/idCards';

export type DownloadKind = 'card' | 'sheet' | 'png';

export interface CardFilesRequest {
  cards: readonly IdCard[];
  prepare: (card: IdCard) => Promise<PreparedCard>;
  school: CardSchool;
  assets: CardAssets;
  settings: IdCardSettings;
  /** Draws every page of a PDF at a resolution and answers each as a PNG. */
  rasterise: (pdf: Blob, dpi: number) => Promise<Blob[]>;
  onProgress?: (text: string) => void;
}

export const BUSY_TEXT: Record<DownloadKind, string> = {
  card: 'Preparing the card PDF…',
  sheet: 'Preparing the A4 sheets…',
  png: 'Drawing images… ',
};

export async function makeCardFile(
  kind: DownloadKind,
  req: CardFilesRequest,
): Promise<{ blob: Blob; fileName: string }> {
  const base = cardFileBase(req.cards);
  const doc = (cards: PreparedCard[], layout: 'card' | 'sheet') =>
    buildCardDocument({
      cards,
      school: req.school,
      assets: req.assets,
      settings: req.settings,
      layout,
    });
  if (kind !== 'png') {
    const prepared = await Promise.all(req.cards.map(req.prepare));
    const blob = await doc(prepared, kind);
    return { blob, fileName: `${base}${kind === 'sheet' ? '-a4' : ''}.pdf` };
  }
  const zip = new JSZip();
  const parts = cardFileParts(req.cards);
  for (let i = 0; i < req.cards.length; i += 1) {
    req.onProgress?.(`Drawing images… ${i + 1} of ${req.cards.length}`);
    const pdf = await doc([await req.prepare(req.cards[i])], 'card');
    const [front, back] = await req.rasterise(pdf, 300);
    zip.file(`${parts[i]}_front.png`, front);
    zip.file(`${parts[i]}_back.png`, back);
  }
  const blob = await zip.generateAsync({ type: 'blob' });
  return { blob, fileName: `${base}-png.zip` };
}
