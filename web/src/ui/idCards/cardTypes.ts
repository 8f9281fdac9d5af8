// The cards as the server sends them; a staff card carries kind "staff" on the page.

export interface StudentCardRecord {
  kind?: 'student';
  id: string;
  studentId?: string | null;
  firstName?: string | null;
  lastName?: string | null;
  image?: string | null;
  classSection?: string | null;
  classLabel?: string | null;
  cardText?: string | null;
  cardIssuedAt?: string | null;
  house?: string | null;
  sex?: string | null;
  bloodType?: string | null;
  genotype?: string | null;
  guardianName?: string | null;
  guardianPhone?: string | null;
  title?: undefined;
}

export interface StaffCardRecord {
  kind: 'staff';
  id: string;
  title?: string | null;
  firstName?: string | null;
  lastName?: string | null;
  image?: string | null;
  staffType?: 'Teacher' | 'NonTeachingStaff' | string | null;
  roleLabel?: string | null;
  departmentLabel?: string | null;
  cardToken?: string | null;
  cardText?: string | null;
  cardIssuedAt?: string | null;
  emergencyName?: string | null;
  emergencyPhone?: string | null;
  studentId?: undefined;
}

export type IdCard = StudentCardRecord | StaffCardRecord;

/** What the cards print of the school. */
export interface CardSchool {
  id?: string | null;
  name?: string | null;
  motto?: string | null;
  themeColor?: string | null;
  street?: string | null;
  city?: string | null;
  state?: string | null;
  phone?: string | null;
}

/** The school's branding pictures, as data addresses ready to draw. */
export interface CardAssets {
  logo?: string | null;
  signature?: string | null;
  stamp?: string | null;
}

/** A card ready to draw: its photo and QR code as data addresses. */
export type PreparedCard = IdCard & { photo?: string | null; qr?: string | null };
