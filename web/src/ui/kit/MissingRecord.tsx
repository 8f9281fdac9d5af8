// The page in place of a record its route names but this computer does not hold (or the server
// refused): one title, one message, and at most a way back. Nothing that would act on the record
// is offered, since there is none.
import type { ReactNode } from 'react';
import { KitPage } from './KitPage';
import styles from './MissingRecord.module.css';

export function MissingRecord({
  title,
  text,
  back,
}: {
  title: string;
  text: string;
  /** A way off the page (a "Back" button or link). */
  back?: ReactNode;
}) {
  return (
    <KitPage title={title}>
      <p className={styles.text} role="status">
        {text}
      </p>
      {back ? <div>{back}</div> : null}
    </KitPage>
  );
}
