// The classroom screen's running code: a tick every second updates the seconds left, and only a
// new 30-second step (or the device id arriving) computes a MAC or draws a QR code.
import { useEffect, useRef, useState } from 'react';
import QRCode from 'qrcode';
import { browserTimers, type Timers } from '@/sync/timers';
import {
  classroomCode,
  classroomQrText,
  codeStep,
  hmacSha256,
  secondsLeft,
  type MacFunction,
} from '../classroomCode';

export const TICK_MS = 1_000;
const QR_WIDTH = 360;

export type DrawQr = (text: string) => Promise<string>;

export const drawScreenQr: DrawQr = (text) =>
  QRCode.toDataURL(text, { margin: 1, width: QR_WIDTH });

export interface ClassroomCodeDeps {
  now?: () => number;
  timers?: Timers;
  mac?: MacFunction;
  drawQr?: DrawQr;
}

export interface ClassroomCodeState {
  /** Six characters, or '' while none is known (or the computation failed). */
  code: string;
  secondsLeft: number;
  /** The QR image as a data address, once the device id and a code are known. */
  qr: string | null;
}

export function useClassroomCode(
  screenKey: string,
  deviceId: string | null,
  {
    now = Date.now,
    timers = browserTimers,
    mac = hmacSha256,
    drawQr = drawScreenQr,
  }: ClassroomCodeDeps = {},
): ClassroomCodeState {
  const [code, setCode] = useState('');
  const [left, setLeft] = useState(() => secondsLeft(now()));
  const [qr, setQr] = useState<string | null>(null);
  const lastStep = useRef<number | null>(null);
  // The clock and the MAC are read through refs: a parent passing new functions each render
  // must not restart the timer.
  const deps = useRef({ now, mac });
  deps.current = { now, mac };

  useEffect(() => {
    let stopped = false;
    let handle: unknown = null;
    lastStep.current = null;
    setCode('');
    const tick = () => {
      const t = deps.current.now();
      const step = codeStep(t);
      setLeft(secondsLeft(t));
      if (step !== lastStep.current) {
        lastStep.current = step;
        classroomCode(screenKey, step, deps.current.mac).then(
          (next) => {
            if (!stopped && lastStep.current === step) setCode(next);
          },
          () => {
            if (!stopped && lastStep.current === step) setCode('');
          },
        );
      }
      handle = timers.setTimeout(tick, TICK_MS);
    };
    tick();
    return () => {
      stopped = true;
      if (handle !== null) timers.clearTimeout(handle);
    };
  }, [screenKey, timers]);

  useEffect(() => {
    if (!deviceId || !code) {
      setQr(null);
      return;
    }
    let stopped = false;
    drawQr(classroomQrText(deviceId, code)).then(
      (image) => {
        if (!stopped) setQr(image);
      },
      () => undefined,
    );
    return () => {
      stopped = true;
    };
  }, [deviceId, code, drawQr]);

  return { code, secondsLeft: left, qr };
}
