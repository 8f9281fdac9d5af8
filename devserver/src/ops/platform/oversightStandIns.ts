import type { App } from '../../appTypes.js';
import type { Json, RecordData } from '../../records.js';
import { GATE_SCANS, SMS_MESSAGES } from '../attendance/attendanceReports.js';
import { serverNow } from './serverClock.js';
import { recordMovement } from '../attendance/staffMovement.js';
import { trimmedText } from './input.js';

// Test-control stand-ins for the staff phone app and the text-message gateway: they write what
// those would send, so the school's pages can be tried without a phone or a gateway.

type Body = Record<string, unknown>;

function staffRecord(app: App, id: unknown) {
  const rec = app.records.findById(trimmedText(id));
  if (!rec || rec.deleted || !['teachers', 'non_teaching_staff'].includes(rec.store))
    throw new Error('No staff member with that id.');
  return rec;
}

/** A check-in from a phone: the first registers it, another one waits for the admin. */
function phoneCheckIn(app: App, body: Body) {
  const rec = staffRecord(app, body.staffId);
  const device = trimmedText(body.deviceId);
  if (!device) throw new Error('Give deviceId.');
  const at = typeof body.at === 'string' ? body.at : serverNow(app).toISOString();
  const registered = trimmedText(rec.data.deviceId);
  let patch: RecordData;
  if (!registered) patch = { deviceId: device, deviceRegisteredAt: at };
  else if (registered === device) return { accepted: true };
  else patch = { pendingDeviceId: device, pendingDeviceAt: at };
  app.writer.update(rec, patch);
  return { accepted: !registered };
}

function sentText(app: App, body: Body) {
  const school = trimmedText(body.school);
  if (!app.records.get('schools', school)) throw new Error('Give the school id.');
  const rec = app.writer.create(SMS_MESSAGES, school, {
    kind: trimmedText(body.kind) || 'ABSENCE',
    status: trimmedText(body.status) || 'SENT',
    to: trimmedText(body.to),
    units: typeof body.units === 'number' ? body.units : 1,
    studentName: trimmedText(body.studentName),
    error: trimmedText(body.error) || null,
    createdAt: typeof body.createdAt === 'string' ? body.createdAt : serverNow(app).toISOString(),
  });
  return rec.data as Json;
}

/** The gate phone's own log line of a card scan; the day's mark is made from it elsewhere. */
export function logGateScan(app: App, body: Body): RecordData {
  const student = app.records.get('students', trimmedText(body.student));
  if (!student || student.deleted || !student.school) throw new Error('No student with that id.');
  const scannedAt = typeof body.at === 'string' ? body.at : serverNow(app).toISOString();
  const rec = app.writer.create(GATE_SCANS, student.school, {
    student: student.id,
    direction: body.direction === 'OUT' ? 'OUT' : 'IN',
    scannedAt,
    receivedAt: serverNow(app).toISOString(),
    source: 'GATE_QR',
    late: body.late === true,
  });
  return rec.data;
}

export const oversightControlRoutes: Record<string, (app: App, body: Body) => unknown> = {
  'POST /phone/movement': (app, body) => ({ log: recordMovement(app, body) }),
  'POST /phone/check-in-device': phoneCheckIn,
  'POST /sms/sent': (app, body) => ({ message: sentText(app, body) }),
};
