import { titleCase } from '../../../ui/naming/textCase';

/** "Ada Obi" from the names as the records hold them (often all lower or upper case). */
export const fullName = (p: { firstName?: string | null; lastName?: string | null }) =>
  titleCase(`${p.firstName ?? ''} ${p.lastName ?? ''}`.trim());
