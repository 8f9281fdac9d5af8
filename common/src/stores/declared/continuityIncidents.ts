import type { StoreDeclaration } from '../storeDeclaration';

export const continuityIncidents: StoreDeclaration = {
  name: 'continuity_incidents',
  label: 'Continuity incidents',
  admin: { stem: 'ContinuityIncident', asJson: true },
};
