// The downloads tray, fixed in the lower left corner of every screen. It shows each queued
// file with its progress and actions, and announces each finished or failed one once.
import { useEffect, useRef, useState } from 'react';
import { useAppDispatch } from '../store/hooks';
import { notificationPayload, setNotification } from '../store/notificationSlice';
import { pageQueue } from './pageQueue';
import type { DownloadQueue } from './downloadQueue';
import { STATUS_LABELS, trayHeader } from './downloadLabels';
import type { DownloadItem } from './downloadTypes';
import styles from './DownloadCenter.module.css';

type TrayQueue = Pick<
  DownloadQueue,
  'subscribeDownloads' | 'pauseDownload' | 'resumeDownload' | 'cancelDownload' | 'retryDownload'
>;

function DownloadRow({ item, queue }: { item: DownloadItem; queue: TrayQueue }) {
  const isFile = item.kind === 'file';
  const showBar = item.status === 'downloading' || item.status === 'paused';
  const canCancel =
    item.status === 'queued' ||
    item.status === 'paused' ||
    (item.status === 'downloading' && isFile);
  return (
    <li className={styles.row} data-status={item.status}>
      <div className={styles.rowTop}>
        <span className={styles.name} title={item.fileName}>
          {item.fileName}
        </span>
        <span className={`${styles.status} ${styles[item.status]}`}>
          {STATUS_LABELS[item.status]}
        </span>
      </div>
      {showBar && (
        <progress
          className={styles.bar}
          aria-label={`${item.fileName} progress`}
          max={100}
          value={item.progress}
        />
      )}
      {item.status === 'error' && item.error && <p className={styles.error}>{item.error}</p>}
      <div className={styles.actions}>
        {isFile && item.status === 'downloading' && (
          <button
            type="button"
            className={styles.icon}
            aria-label="Pause"
            title="Pause"
            onClick={() => void queue.pauseDownload(item.id)}
          >
            ⏸
          </button>
        )}
        {isFile && item.status === 'paused' && (
          <button
            type="button"
            className={styles.icon}
            aria-label="Resume"
            title="Resume"
            onClick={() => void queue.resumeDownload(item.id)}
          >
            ▶
          </button>
        )}
        {item.status === 'error' && (
          <button
            type="button"
            className={styles.icon}
            aria-label="Retry"
            title="Retry"
            onClick={() => queue.retryDownload(item.id)}
          >
            ↻
          </button>
        )}
        {canCancel && (
          <button
            type="button"
            className={`${styles.icon} ${styles.danger}`}
            aria-label="Cancel"
            title="Cancel"
            onClick={() => queue.cancelDownload(item.id)}
          >
            ✕
          </button>
        )}
      </div>
    </li>
  );
}

export function DownloadCenter({ queue = pageQueue }: { queue?: TrayQueue }) {
  const dispatch = useAppDispatch();
  const [items, setItems] = useState<DownloadItem[]>([]);
  const [open, setOpen] = useState(false);
  const announced = useRef(new Set<string>());
  const count = useRef(0);

  useEffect(
    () =>
      queue.subscribeDownloads((list) => {
        for (const item of list) {
          const key = `${item.id}:${item.status}`;
          if (
            (item.status !== 'completed' && item.status !== 'error') ||
            announced.current.has(key)
          )
            continue;
          announced.current.add(key);
          const message =
            item.status === 'completed'
              ? `${item.fileName} downloaded.`
              : item.error || `${item.fileName} failed to download.`;
          dispatch(
            setNotification(
              notificationPayload(item.status === 'completed' ? 'success' : 'error', message),
            ),
          );
        }
        if (list.length > count.current) setOpen(true);
        count.current = list.length;
        setItems(list);
      }),
    [queue, dispatch],
  );

  if (items.length === 0) return null;
  return (
    <aside className={styles.tray} aria-label="Downloads">
      <button
        type="button"
        className={styles.header}
        aria-expanded={open}
        onClick={() => setOpen(!open)}
      >
        <span aria-hidden="true">⬇</span>
        <span className={styles.headerText}>{trayHeader(items)}</span>
        <span aria-hidden="true" className={styles.chevron}>
          {open ? '▾' : '▸'}
        </span>
      </button>
      {open && (
        <ul className={styles.list}>
          {items.map((item) => (
            <DownloadRow key={item.id} item={item} queue={queue} />
          ))}
        </ul>
      )}
    </aside>
  );
}
