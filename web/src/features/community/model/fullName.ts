// "Ada Obi" from the names as the records hold them (often all lower or upper case).
export { fullName } from '@tvh/common/naming/personName';
