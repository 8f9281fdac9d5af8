import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const continuityIncidents: StoreDeclaration = {
  name: 'continuity_incidents',
  label: 'Continuity incidents',
  admin: { stem: 'ContinuityIncident', asJson: true },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      kinds: f.json(),
      title: f.text(),
      status: f.text(),
      startedAt: f.dateTime(),
      startedByName: f.text(),
      recoveringAt: f.dateTime(),
      closedAt: f.dateTime(),
      closedByName: f.text(),
      summary: f.text(),
      affected: f.json({ whole: true }),
      checklist: f.json({ whole: true }),
      log: f.json({ whole: true }),
      version: f.whole({ default: 1 }),
    },
  },
};
