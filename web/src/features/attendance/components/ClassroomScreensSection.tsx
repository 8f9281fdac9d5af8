// The classroom screens of a section: each one's link, when it was last open, and setting up
// another.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { useServerMutation } from '@/ui/data/useServerMutation';
import { formatDate } from '@tvh/common/dates/formatDate';
import { KitButton, useNotify } from '@/ui/kit';
import { CREATE_CLASSROOM_DEVICE, SCHOOL_DEVICES_FOR_CLASSROOM } from '../api/checkInDocuments';
import { failureMessage } from '../classLabel';
import { CheckInSection } from './CheckInSection';
import styles from './CheckIn.module.css';

export type CopyText = (text: string) => Promise<void>;

const clipboardCopy: CopyText = (text) => navigator.clipboard.writeText(text);

export const screenPath = (key: string) => `/kiosk/class/${key}`;

export function ClassroomScreensSection({
  sectionId,
  schoolId,
  label,
  copy = clipboardCopy,
}: {
  sectionId: string;
  schoolId: string | null;
  label: string;
  copy?: CopyText;
}) {
  const notify = useNotify();
  const devices = useQuery(SCHOOL_DEVICES_FOR_CLASSROOM, {
    variables: { schoolId: schoolId ?? '' },
    fetchPolicy: 'no-cache',
    skip: !schoolId,
  });
  const [create] = useServerMutation(CREATE_CLASSROOM_DEVICE);
  const [busy, setBusy] = useState(false);
  // A screen is opened by its key, so one without a key has no link to show.
  const screens = (devices.data?.schoolDevices ?? []).flatMap((d) =>
    d.type === 'CLASSROOM' && d.classSection?.id === sectionId && d.key
      ? [{ ...d, key: d.key }]
      : [],
  );

  const setUp = async () => {
    setBusy(true);
    try {
      await create({
        variables: {
          input: {
            school: schoolId,
            label: `${label} screen`,
            type: 'CLASSROOM',
            classSection: sectionId,
          },
        },
      });
      await devices.refetch();
      notify('success', 'Classroom screen set up.');
    } catch (err) {
      notify('error', failureMessage(err, "Couldn't set up the screen."));
    } finally {
      setBusy(false);
    }
  };

  const copyLink = async (path: string) => {
    try {
      await copy(path);
    } catch {
      return;
    }
    notify('success', 'Copied.');
  };

  const body = () => {
    if (devices.error) return <p className={styles.error}>{devices.error.message}</p>;
    if (devices.loading || !schoolId) return <p className={styles.muted}>Loading…</p>;
    return (
      <>
        {screens.length > 0 ? (
          <ul className={styles.screenList}>
            {screens.map((d) => {
              const path = screenPath(d.key);
              return (
                <li key={d.id} className={styles.screen}>
                  <div className={styles.screenText}>
                    <span className={styles.screenName}>{d.label || 'Classroom screen'}</span>
                    <span className={styles.muted}>
                      {d.lastSeenAt
                        ? `Last on ${formatDate(d.lastSeenAt, true)}`
                        : 'Not opened yet'}
                    </span>
                    <code className={styles.path}>{path}</code>
                  </div>
                  <KitButton kind="ghost" onClick={() => void copyLink(path)}>
                    Copy link
                  </KitButton>
                </li>
              );
            })}
          </ul>
        ) : null}
        <div className={styles.actions}>
          <KitButton busy={busy} onClick={() => void setUp()} busyLabel="Setting up…">
            {screens.length > 0 ? 'Add another screen' : 'Set up a screen'}
          </KitButton>
        </div>
      </>
    );
  };

  return (
    <CheckInSection
      title="Classroom screens"
      hint="A PC, tablet or TV in the classroom running TVH, showing a code that changes every 30 seconds. A photo of it is useless a minute later, so it proves the teacher is in the room. Open the page below on that screen and leave it open."
    >
      {body()}
    </CheckInSection>
  );
}
