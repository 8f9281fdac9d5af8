// What the cards print of the school record, and where its branding pictures are.
import type { CardSchool } from './cardTypes';
import type { BrandingAddresses } from './offlinePhotos';

type Loose = Record<string, unknown>;

const obj = (v: unknown): Loose =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Loose) : {};
const str = (v: unknown) => (typeof v === 'string' ? v : null);

export function cardSchoolOf(school: unknown): CardSchool {
  const s = obj(school);
  const address = obj(s.address);
  return {
    id: str(s.id),
    name: str(s.name),
    motto: str(obj(s.profile).motto) ?? str(s.motto),
    themeColor: str(obj(s.branding).themeColor),
    street: str(address.street),
    city: str(address.city),
    state: str(address.state),
    phone: str(s.phone),
  };
}

export function brandingOf(school: unknown): BrandingAddresses {
  const b = obj(obj(school).branding);
  return { logo: str(b.logo), signature: str(b.signature), stamp: str(b.stamp) };
}
