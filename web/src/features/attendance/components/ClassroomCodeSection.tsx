// The printed classroom code: a QR code of the section's token for the classroom wall.
import { useQuery } from '@apollo/client';
import QRCode from 'qrcode';
import { useEffect, useState } from 'react';
import { enqueueDownload } from '@/ui/downloads';
import { KitButton, useNotify } from '@/ui/kit';
import { codeSheetHtml, printHtmlInHiddenFrame } from '@/ui/printing';
import { CLASSROOM_QR_CODES } from '@/sync/operations/checkInDocuments';
import { failureMessage } from '../classLabel';
import { CheckInSection } from './CheckInSection';
import styles from './CheckIn.module.css';

export const PRINTED_CODE_LINE = 'Teachers: scan this with the TVH staff app to check in.';

export interface ClassroomCodeDeps {
  print?: (html: string) => Promise<void>;
  enqueue?: typeof enqueueDownload;
}

/** The PNG file body of an image in data form. */
export function pngBlobOf(dataUrl: string): Blob {
  const comma = dataUrl.indexOf(',');
  const binary = atob(dataUrl.slice(comma + 1));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return new Blob([bytes], { type: 'image/png' });
}

export function ClassroomCodeSection({
  sectionId,
  label,
  deps = {},
}: {
  sectionId: string;
  label: string;
  deps?: ClassroomCodeDeps;
}) {
  const notify = useNotify();
  const codes = useQuery(CLASSROOM_QR_CODES, {
    variables: { classSections: [sectionId] },
    fetchPolicy: 'no-cache',
  });
  const token = codes.data?.classroomQrCodes?.[0]?.token ?? null;
  const [image, setImage] = useState<string | null>(null);
  const [drawError, setDrawError] = useState<string | null>(null);

  useEffect(() => {
    setImage(null);
    setDrawError(null);
    if (!token) return;
    let stopped = false;
    QRCode.toDataURL(token, { margin: 1, width: 320 }).then(
      (url) => !stopped && setImage(url),
      (err: unknown) => !stopped && setDrawError(failureMessage(err, "Couldn't draw the code.")),
    );
    return () => {
      stopped = true;
    };
  }, [token]);

  const print = async () => {
    if (!image) return;
    const html = codeSheetHtml(label, [PRINTED_CODE_LINE], image);
    try {
      await (deps.print ?? printHtmlInHiddenFrame)(html);
    } catch (err) {
      notify('error', failureMessage(err, "Couldn't print."));
    }
  };

  const saveImage = () => {
    if (!image) return;
    (deps.enqueue ?? enqueueDownload)({
      kind: 'blob',
      blob: pngBlobOf(image),
      fileName: `Classroom code - ${label}.png`,
    });
  };

  const body = () => {
    if (codes.error) return <p className={styles.error}>{codes.error.message}</p>;
    if (drawError) return <p className={styles.error}>{drawError}</p>;
    if (codes.loading) return <p className={styles.muted}>Loading…</p>;
    if (!token) return <p className={styles.muted}>No classroom code yet.</p>;
    return (
      <div className={styles.codeRow}>
        {image ? (
          <img
            className={styles.codeImage}
            src={image}
            alt={`Classroom code for ${label}`}
            width={160}
            height={160}
          />
        ) : (
          <div className={styles.codePlaceholder} />
        )}
        <div className={styles.actions}>
          <KitButton disabled={!image} onClick={() => void print()}>
            Print
          </KitButton>
          <KitButton kind="ghost" disabled={!image} onClick={saveImage}>
            Save image
          </KitButton>
        </div>
      </div>
    );
  };

  return (
    <CheckInSection
      title="Classroom code"
      hint="Print this and put it on the classroom wall. It's used only if your school requires the printed code (Settings → Teacher Attendance). If a photo of it gets shared, replace all codes from that settings page and reprint."
    >
      {body()}
    </CheckInSection>
  );
}
